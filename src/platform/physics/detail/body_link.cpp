#include "platform/physics/detail/body_link.h"

#include <cmath>
#include <numbers>

#include "platform/physics/colliders.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/scene_object.h"

namespace lava {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

// The part of a rotation about the depth axis, in radians within one turn either way.
float TurnAboutDepth(const Quat& q) {
    // Every body reads its pose each step and most never turn: no turn about the depth axis
    // answers 0 without the trigonometry.
    if (q.z == 0) return 0;
    return std::remainder(2.0f * std::atan2(q.z, q.w), kFullTurn);
}

// The turn from one angle to another, within half a turn either way.
float TurnBetween(float from, float to) {
    // The bodies looked at every step (a running character, a sliding platform) seldom turn:
    // equal angles answer 0 without the division.
    if (from == to) return 0;
    return std::remainder(to - from, kFullTurn);
}

}  // namespace

PlanarPose ReadPose(const SceneObject& object) {
    // One walk up the hierarchy, composed as SceneObject composes its world values.
    Vec3 position = object.LocalPosition();
    Quat rotation = object.LocalRotation();
    Vec3 scale = object.LocalScale();
    for (const SceneObject* p = object.Parent(); p; p = p->Parent()) {
        position = position.Scaled(p->LocalScale());
        // Most parents (a floor holding its walls and coins) are not turned, and turning by
        // the identity changes nothing: the quaternion work is saved for those that are.
        if (!(p->LocalRotation() == Quat::Identity())) {
            position = p->LocalRotation().Rotate(position);
            rotation = p->LocalRotation() * rotation;
        }
        position = position + p->LocalPosition();
        scale = p->LocalScale().Scaled(scale);
    }
    return {{position.x, position.y}, TurnAboutDepth(rotation), {scale.x, scale.y}, position.z};
}

BodyLink::BodyLink(PhysicsWorld& world, SceneObject& object, Body* owner, bool enabled)
    : world_(world), object_(object), owner_(owner), seen_(ReadPose(object)) {
    b2BodyDef def;
    def.type = FollowsObject() ? b2_staticBody : b2_dynamicBody;
    def.position = seen_.position;
    def.angle = seen_.angle;
    def.enabled = enabled;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world.world.CreateBody(&def);
    if (owner_) world.bodyLinks.push_back(this);
    object_.AddFollower(*this);
}

BodyLink::~BodyLink() {
    // Colliders of a Body's object stand on this body; their fixtures go with it.
    if (owner_)
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
            ColliderOf(*f).ForgetBinding();
    body_->GetWorld()->DestroyBody(body_);
    if (owner_) std::erase(world_.bodyLinks, this);
    if (asked_) std::erase(world_.askedToLook, this);
    object_.RemoveFollower(*this);
}

bool BodyLink::FollowsObject() const {
    return !owner_ || owner_->Type() == BodyType::Static;
}

void BodyLink::LookBeforeNextStep() {
    if (asked_) return;
    asked_ = true;
    world_.askedToLook.push_back(this);
}

void BodyLink::BeforeStep(float seconds) {
    asked_ = false;
    bool follows = FollowsObject();
    // A switch to static waits for the step, so that static-and-back (a velocity reset) keeps
    // the body's contacts instead of ending and beginning them again.
    if (follows && body_->GetType() == b2_dynamicBody) body_->SetType(b2_staticBody);
    // Out of the simulation the object may move freely; coming back places the body anew.
    if (!body_->IsEnabled()) return;

    PlanarPose now = ReadPose(object_);
    bool rescaled = !(now.scale == seen_.scale);
    bool moved = !(now.position == seen_.position) || now.angle != seen_.angle;
    seen_ = now;
    if (rescaled) ReshapeAll();
    if (follows) {
        Follow(moved, seconds);
    } else if (moved) {
        body_->SetTransform(seen_.position, seen_.angle);
    }
}

void BodyLink::Follow(bool moved, float seconds) {
    if (!moved) {
        if (carrying_) Halt();
        return;
    }
    // Measured from where the body is, so that carried moves never drift from the object.
    b2Vec2 step = seen_.position - body_->GetPosition();
    float turn = TurnBetween(body_->GetAngle(), seen_.angle);
    if (step.Length() <= Physics::kMaxCarryPerStep &&
        std::abs(turn) <= Physics::kMaxCarryTurnPerStep) {
        if (body_->GetType() == b2_staticBody) body_->SetType(b2_kinematicBody);
        body_->SetLinearVelocity((1.0f / seconds) * step);
        body_->SetAngularVelocity(turn / seconds);
        carrying_ = true;
        LookBeforeNextStep();
    } else {
        Halt();
        body_->SetTransform(seen_.position, seen_.angle);
    }
}

void BodyLink::AfterStep() {
    b2Vec2 p = body_->GetPosition();
    float turn = TurnBetween(seen_.angle, body_->GetAngle());
    if (p == seen_.position && turn == 0) return;
    object_.SetWorldPosition({p.x, p.y, seen_.z});
    if (turn != 0)
        object_.SetWorldRotation(Quat::AxisAngle({0, 0, 1}, turn * kRadToDeg) *
                                 object_.WorldRotation());
    // What the transform reads back, so that rounding in it is not taken for a move by the game.
    seen_ = ReadPose(object_);
}

void BodyLink::PlaceAtObject() {
    PlanarPose now = ReadPose(object_);
    bool rescaled = !(now.scale == seen_.scale);
    seen_ = now;
    body_->SetTransform(seen_.position, seen_.angle);
    if (rescaled) ReshapeAll();
    // A body carried when it left the simulation is stopped by the next step.
    LookBeforeNextStep();
}

void BodyLink::Halt() {
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0);
    carrying_ = false;
}

void BodyLink::ReshapeAll() {
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        WriteShape(ColliderOf(*f), seen_.scale, *f->GetShape());
    ShapesChanged();
}

void BodyLink::ShapesChanged() {
    // Setting the body where it is refreshes its fixtures in the broad phase.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    if (owner_) owner_->ApplyMass();
}

}  // namespace lava
