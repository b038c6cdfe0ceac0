// A physics body for its object: dynamic (moved by gravity, impulses and contacts) or static
// (standing where its transform puts it). The colliders of the same object are its shapes.
// How the body and the transform stay in step is written in physics.h.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lava {

class BodyLink;

enum class BodyType { Dynamic, Static };

class Body : public Component {
  public:
    Body();
    ~Body() override;

    BodyType Type() const { return type_; }
    // Switching to static clears the velocity at once; Box2D learns of it at the next step, so
    // that static-and-back (a velocity reset) keeps the body's contacts going.
    void SetType(BodyType type);

    // Velocity in world units per second; zero for a static body or one out of the simulation.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // An instant change of momentum at the centre of mass; nothing on a static body.
    void ApplyImpulse(Vec2 impulse);

    // The mass, whatever the size of the colliders (1 at start).
    float Mass() const { return mass_; }
    void SetMass(float mass);
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);

    // Out of the simulation a body feels no gravity and touches nothing, and its object may be
    // moved freely; back in, it starts from where its object stands, at rest.
    bool InSimulation() const { return inSimulation_; }
    void SetInSimulation(bool on);

    // Fields: "bodyType" ("Dynamic" or "Static"), "mass", "gravityScale", "fixedRotation",
    // "inSimulation".
    void Configure(const Fields& fields) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    friend class BodyLink;
    friend class Collider;

    // The Box2D body, made on first need; colliders made earlier on this object move onto it.
    BodyLink& Link();
    void ApplyMass();

    std::unique_ptr<BodyLink> link_;
    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    bool fixedRotation_ = false;
    bool inSimulation_ = true;
};

}  // namespace lava
