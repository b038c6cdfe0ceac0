#include "platform/physics/physics.h"

#include "platform/physics/colliders.h"
#include "platform/physics/detail/body_link.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene.h"
#include "platform/scene/services.h"

namespace lava {

namespace {
// Box2D's own advice for a game step.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
}  // namespace

Physics::Physics(const Services& services)
    : services_(services), world_(std::make_unique<PhysicsWorld>()) {}
Physics::~Physics() = default;

Vec2 Physics::Gravity() const {
    b2Vec2 g = world_->world.GetGravity();
    return {g.x, g.y};
}

void Physics::SetGravity(Vec2 gravity) {
    world_->world.SetGravity({gravity.x, gravity.y});
}

void Physics::Step(float seconds) {
    if (seconds <= 0) return;
    b2World& world = world_->world;
    services_.scene->DeliverMoves();
    // A carried body asks again from inside BeforeStep, for the step after this one.
    world_->looking.swap(world_->askedToLook);
    for (BodyLink* link : world_->looking) link->BeforeStep(seconds);
    world_->looking.clear();
    world.Step(seconds, kVelocityIterations, kPositionIterations);
    // Newest first, the order Box2D lists its bodies in.
    for (auto it = world_->bodyLinks.rbegin(); it != world_->bodyLinks.rend(); ++it)
        if ((*it)->Native().GetType() == b2_dynamicBody && (*it)->Native().IsEnabled())
            (*it)->AfterStep();
}

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Body>("Body");
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<CircleCollider>("CircleCollider");
}

}  // namespace lava
