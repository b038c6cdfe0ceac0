// 2D physics on Box2D: the world stepped at the fixed step, contacts handed to components after
// the step, and overlap queries by layer. Bodies and colliders are components (physics_body.h,
// colliders.h). World units are the game's units: no pixel or metre conversion anywhere.
//
// How a Box2D body and its scene object stay in step. This is the one place the rule is kept.
//
//   A body stands at its object's world position; the object's world z is never touched. Its
//   angle is the turn of the object's world rotation about the depth axis; turns about the
//   other axes (a character facing left) change nothing in the plane.
//
//   Before each Box2D step, every enabled body whose object may have moved compares the
//   object's world pose with the pose it last saw (at the previous step or at its own last
//   write-back). The scene tells it which: every change to the local transform or the parent
//   of an object lists the object, and before the step the scene tells the bodies on each
//   listed object and on all the objects below it (Scene::DeliverMoves). Bodies not told skip
//   the look, so a floor that never moves costs nothing. A move counts whoever made it (game
//   code, a tween, a contact handler, the body's own write-back), and:
//     - a dynamic body that game code moved since is set to the transform, keeping its
//       velocity: the character's run is a direct displacement of its transform;
//     - a static body follows its object. A move of at most kMaxCarryPerStep (and a turn of at
//       most kMaxCarryTurnPerStep) is made as a velocity over the step (the body turns
//       kinematic for good the first time), so that what rides on a sliding platform is
//       carried by friction instead of left behind; a longer move is a plain teleport. A body
//       that stops moving has its velocity cleared.
//     - a change of the object's world scale reshapes the body's colliders in place.
//   After the step, every dynamic body in the simulation writes its position (and, without
//   fixed rotation, its turn) back to its object. Bodies never sleep, so that a trigger or a
//   floor moved onto a resting body still meets it.
//
//   Colliders on an object with a Body belong to that body. Colliders on an object without one
//   each get a static body of their own that follows the object by the rule above; a moving
//   platform's collider thus moves with the platform, wherever in the hierarchy it sits.
//
//   Between steps, queries see the bodies where the last step left them. A collider switched
//   on between steps starts where its body stands (its object, for one without a Body), and a
//   body coming back into the simulation or onto an active object starts where its object
//   stands.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"

namespace lava {

class Collider;
class ComponentRegistry;
struct Services;
class PhysicsWorld;

class Physics {
  public:
    // A following body moved further than this in one step (world units), or turned further
    // (radians), is teleported instead of carried.
    static constexpr float kMaxCarryPerStep = 0.25f;
    static constexpr float kMaxCarryTurnPerStep = 0.25f;

    explicit Physics(const Services& services);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);  // (0, -9.81) at start

    // Advances the world by one fixed step, with the transform rule above around it.
    void Step(float seconds);
    // Hands the contacts found since the last delivery to the active-and-enabled components of
    // both objects. A contact whose object died, or went inactive, before its turn is dropped.
    void DeliverContacts();

    // The collider on one of the layers in layerMask (bits of Scene::LayerIndex) that contains
    // the point, or overlaps the axis-aligned box; nullptr if none. Triggers count. Colliders
    // that are switched off or on inactive objects are never found.
    Collider* ColliderAt(Vec2 point, uint32_t layerMask) const;
    Collider* ColliderInBox(Vec2 centre, Vec2 size, uint32_t layerMask) const;

    // The Box2D side, for the physics components only.
    PhysicsWorld& World() { return *world_; }

  private:
    const Services& services_;
    std::unique_ptr<PhysicsWorld> world_;
};

// Makes "Body", "BoxCollider" and "CircleCollider" known to content files.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace lava
