// Internal to the physics files: the Box2D side of bodies and colliders. Public headers and
// game code never include it.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>

#include "platform/core/block_pool.h"
#include "platform/scene/scene_object.h"

namespace lava {

class Body;
class Collider;
class PhysicsWorld;

// An object's world pose as the physics plane sees it.
struct PlanarPose {
    b2Vec2 position{0, 0};
    float angle = 0;  // radians: the turn of the world rotation about the depth axis
    b2Vec2 scale{1, 1};
    float z = 0;
};

PlanarPose ReadPose(const SceneObject& object);

// One Box2D body and the scene object it stands for, kept in step by the rule of physics.h.
// A Body component owns one; so does each collider on an object without a Body (no owner: a
// static body following the object).
class BodyLink final : public TransformFollower, public PoolAllocated {
  public:
    BodyLink(PhysicsWorld& world, SceneObject& object, Body* owner, bool enabled);
    ~BodyLink();
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;

    b2Body& Native() const { return *body_; }
    Body* Owner() const { return owner_; }
    // The object's world scale as last seen; collider shapes are built for it.
    b2Vec2 Scale() const { return seen_.scale; }

    // Only bodies asked to look run BeforeStep: those whose object moved, a carried one (to
    // carry it on or stop it) and one whose switch of type waits. Most bodies (floors, walls,
    // coins) are never asked and cost nothing before a step.
    void ObjectMoved() override { LookBeforeNextStep(); }
    void LookBeforeNextStep();
    void BeforeStep(float seconds);
    void AfterStep();
    // Stands the body where its object stands now.
    void PlaceAtObject();
    void Halt();
    // Every collider's shape on this body changed in place: the broad phase and the mass follow.
    void ShapesChanged();

  private:
    bool FollowsObject() const;
    void Follow(bool moved, float seconds);
    void ReshapeAll();

    PhysicsWorld& world_;
    b2Body* body_;
    SceneObject& object_;
    Body* owner_;
    PlanarPose seen_;
    bool carrying_ = false;
    bool asked_ = false;  // to look before the next step
};

// A collider's place in the world while it is switched on.
struct ColliderBinding : PoolAllocated {
    std::unique_ptr<BodyLink> ownBody;  // when the object has no Body
    BodyLink* carrier = nullptr;
    b2Fixture* fixture = nullptr;
};

inline BodyLink& LinkOf(b2Body& body) {
    return *reinterpret_cast<BodyLink*>(body.GetUserData().pointer);
}
inline Collider& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

// Writes the collider's outline, grown by the object's world scale, into a shape of its kind.
void WriteShape(const Collider& collider, b2Vec2 scale, b2Shape& shape);

}  // namespace lava
