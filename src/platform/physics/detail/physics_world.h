// Internal to the physics files: the Box2D world and the contacts it reports, queued for
// delivery after the step. Public headers and game code never include it.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/scene/object_ref.h"

namespace lava {

class BodyLink;

struct QueuedContact {
    enum class Kind { CollisionBegin, TriggerEnter, TriggerExit };
    ObjectRef a;
    ObjectRef b;
    Kind kind;
};

// Box2D reports contacts from inside its step and while fixtures are destroyed; handlers may
// destroy or move objects, so nothing is handed out from here: contacts wait in the queue.
class ContactQueue final : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<QueuedContact> pending;
    std::vector<QueuedContact> delivering;  // kept to reuse its storage

  private:
    void Push(b2Contact& contact, QueuedContact::Kind kind);
};

class PhysicsWorld {
  public:
    PhysicsWorld() {
        world.SetContactListener(&contacts);
        // A trigger or floor moved onto a resting body must still meet it, and a sleeping body
        // would not notice: bodies stay awake (a run has one dynamic body, always moving).
        world.SetAllowSleeping(false);
    }

    b2World world{b2Vec2(0, -9.81f)};
    ContactQueue contacts;
    // The links of Body components, the only ones that can be dynamic: after the step only
    // these are written back, without a walk over every floor, wall and coin.
    std::vector<BodyLink*> bodyLinks;
    // The links that run BeforeStep at the next step (BodyLink::LookBeforeNextStep).
    std::vector<BodyLink*> askedToLook;
    std::vector<BodyLink*> looking;  // kept to reuse its storage
};

}  // namespace lava
