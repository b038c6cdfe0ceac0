// A particle effect: an emitter on a scene object with its settings from content (see
// particle_settings.h). Effects on child objects play, stop and clear with their parent.
//
// IsPlaying means emitting: from Play until Stop, or until the duration of a one-shot effect has
// run out. Particles already out live on after that unless cleared. Play on an effect that is
// emitting changes nothing; on one that is not, it starts over (bursts fire again).
// Random draws come from the engine's shared generator, so a seeded run repeats exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/render/particle_settings.h"

namespace lava {

struct TrailPoint {
    Vec2 position;
    float age = 0;
};

struct Particle {
    Vec2 position;  // world units (local ones for an effect simulated in local space)
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    float rotation = 0;             // degrees
    float spin = 0;                 // degrees per second
    Rgba colour;                    // start colour when emitted
    std::vector<TrailPoint> trail;  // oldest first
};

class Particles : public Drawable {
  public:
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return emitting_; }
    size_t ParticleCount() const { return live_.size(); }
    const std::vector<Particle>& Live() const { return live_; }

    // For particles emitted from now on (a skin's effect colour).
    Rgba StartColour() const { return settings_.startColour; }
    void SetStartColour(Rgba colour) { settings_.startColour = colour; }
    // A constant colour along the trails, for the trails of every particle.
    Rgba TrailColour() const { return settings_.trail.colour; }
    void SetTrailColour(Rgba colour) { settings_.trail.colour = colour; }

    ParticleSettings& Settings() { return settings_; }

    // Fields: see particle_settings.h; "preset" names a shared file of them.
    void Configure(const Fields& fields) override;
    void OnEnabled() override;
    void OnFrame() override;
    void DrawWorld(WorldPass& pass) override;

    // Advances the effect by seconds of game time (the frame step does this).
    void Advance(float seconds);

  private:
    // What the first copy of a template reads for every copy.
    struct Entry;
    std::shared_ptr<Entry> ReadEntry(const Fields& fields);
    void ForChildren(bool withChildren, void (Particles::*action)(bool));
    void Emit(int count, const WorldFrame& frame, Vec2 worldDirection);
    void DrawTrails(WorldPass& pass, const WorldFrame& frame);

    ParticleSettings settings_;
    std::vector<Particle> live_;
    bool emitting_ = false;
    float time_ = 0;
    size_t nextBurst_ = 0;
    float rateCarry_ = 0;
    float distanceCarry_ = 0;
    Vec3 lastOrigin_;
    bool hasLastOrigin_ = false;
    std::vector<MeshVertex> vertices_;
    std::vector<int> indices_;
    // Trails of particles gone, emptied, for particles to come: a steady effect allocates nothing.
    std::vector<std::vector<TrailPoint>> spareTrails_;
};

}  // namespace lava
