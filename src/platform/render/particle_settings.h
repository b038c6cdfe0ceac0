// How a particle effect looks and moves: the fields of a "Particles" entry in a content file,
// optionally on top of a shared preset ("preset": "Effects/dust" is content/Effects/dust.json
// holding the same fields).
//
//   "duration": 1, "looping": true, "playOnEnable": true, "maxParticles": 200,
//   "rate": 10 (per second), "ratePerUnit": 0 (per world unit the emitter moves),
//   "bursts": [[time, count], ...],
//   "lifetime", "speed", "size", "spin" (degrees/s), "startRotation" (degrees):
//       a number or [min, max], drawn from the engine's shared Random per particle,
//   "startColour": "#rrggbb[aa]" or [r, g, b, a],
//   "colourOverLife": [[t, r, g, b, a], ...] and "sizeOverLife": [[t, factor], ...], t in 0..1,
//       multiplying the start values,
//   "gravity": [x, y] (world units/s^2), "drag": 0 (1/s),
//   "shape": "cone" | "circle" | "box", "angle": 25 (cone half-angle, degrees), "radius": 0,
//   "box": [w, h], "direction": [0, 1] (local; turned with the object's world rotation),
//   "space": "world" | "local", "picture": "Pictures/spark" (a soft dot when absent),
//   "trail": { "lifetime": 0.2, "width": 0.1, "colour": "#ffffff", "minDistance": 0.05,
//              "inheritColour": true }, "sortingOrder": 0.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class Fields;
class Picture;
class Resources;
class SceneObject;

struct Range {
    float min = 0, max = 0;
};

struct ColourKey {
    float t = 0;
    Rgba colour;
};

struct FactorKey {
    float t = 0;
    float factor = 1;
};

struct ParticleBurst {
    float time = 0;
    int count = 0;
};

enum class EmitShape { Cone, Circle, Box };

struct TrailSettings {
    bool enabled = false;
    float lifetime = 0.2f;
    float width = 0.1f;
    Rgba colour = Rgba::White();
    float minDistance = 0.05f;
    bool inheritColour = true;
};

struct ParticleSettings {
    float duration = 1;
    bool looping = true;
    bool playOnEnable = true;
    int maxParticles = 200;
    float rate = 10;
    float ratePerUnit = 0;
    std::vector<ParticleBurst> bursts;
    Range lifetime{1, 1};
    Range speed{1, 1};
    Range size{0.2f, 0.2f};
    Range spin;
    Range startRotation;
    Rgba startColour = Rgba::White();
    std::vector<ColourKey> colourOverLife;
    std::vector<FactorKey> sizeOverLife;
    Vec2 gravity;
    float drag = 0;
    EmitShape shape = EmitShape::Cone;
    float angle = 25;
    float radius = 0;
    Vec2 box{1, 1};
    Vec2 direction{0, 1};
    bool worldSpace = true;
    std::shared_ptr<Picture> picture;
    TrailSettings trail;
};

// A shared file of particle fields, loaded by resource path.
struct ParticlePreset {
    nlohmann::json fields;
};
std::shared_ptr<ParticlePreset> LoadParticlePresetResource(Resources& resources,
                                                           const std::string& path);

void ReadParticleSettings(const Fields& fields, SceneObject& owner, ParticleSettings& settings);

// The curves at t in 0..1: linear between keys, held past the ends; white / 1 when empty.
Rgba SampleColour(const std::vector<ColourKey>& keys, float t);
float SampleFactor(const std::vector<FactorKey>& keys, float t);

}  // namespace lava
