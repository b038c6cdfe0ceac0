/*
 * Turns collider settings into Box2D fixtures and keeps the two in step. Enabling a collider puts
 * its fixture on the link of the object's Body or, without a Body, on a link the collider makes
 * and owns; disabling takes it off again. Setters store the value first and touch the fixture only
 * when there is one, so a value set while detached is picked up by the next Attach. Box and circle
 * differ in the outline they answer, which WriteShape turns into geometry.
 */
#include "platform/physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/body_link.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

namespace {
// Box2D cannot collide a shape thinner than its slop; anything smaller is kept at that.
constexpr float kMinExtent = b2_linearSlop;
}  // namespace

// The casts are unchecked: `shape` must already be a polygon for a box outline and a circle
// otherwise.
void WriteShape(const Collider& collider, b2Vec2 scale, b2Shape& shape) {
    ColliderOutline outline = collider.Outline();
    b2Vec2 centre(collider.Offset().x * scale.x, collider.Offset().y * scale.y);
    if (outline.kind == ColliderOutline::Kind::Box) {
        // SetAsBox takes half extents, and a mirrored object has a negative scale: width 2 at
        // scale -3 gives 3.
        float halfWidth = std::max(std::abs(outline.size.x * scale.x) / 2, kMinExtent);
        float halfHeight = std::max(std::abs(outline.size.y * scale.y) / 2, kMinExtent);
        static_cast<b2PolygonShape&>(shape).SetAsBox(halfWidth, halfHeight, centre, 0);
    } else {
        auto& circle = static_cast<b2CircleShape&>(shape);
        circle.m_p = centre;
        // A circle cannot stretch into an ellipse, so the larger axis decides: radius 0.5 under
        // scale (2, -3) becomes 1.5.
        circle.m_radius =
            std::max(outline.radius * std::max(std::abs(scale.x), std::abs(scale.y)), kMinExtent);
    }
}

Collider::Collider() = default;

Collider::~Collider() {
    Detach();
}

bool Collider::HasOwnBody() const {
    return binding_ && binding_->ownBody;
}

// On false both corners are left untouched. A disabled Box2D body has no broad-phase boxes to
// read, hence the check.
bool Collider::QueryBounds(Vec2& lower, Vec2& upper) const {
    if (!binding_ || !binding_->fixture->GetBody()->IsEnabled()) return false;
    // Box2D refits this box whenever the body moves, so it always holds the shape.
    const b2AABB& box = binding_->fixture->GetAABB(0);
    lower = {box.lowerBound.x, box.lowerBound.y};
    upper = {box.upperBound.x, box.upperBound.y};
    return true;
}

void Collider::Attach() {
    auto binding = std::make_unique<ColliderBinding>();
    if (Body* body = Object().GetComponent<Body>()) {
        binding->carrier = &body->Link();
    } else {
        binding->ownBody =
            std::make_unique<BodyLink>(GetServices().physics->World(), Object(), nullptr, true);
        binding->carrier = binding->ownBody.get();
    }
    // Both shapes can live on the stack because CreateFixture clones the one it is given.
    b2PolygonShape box;
    b2CircleShape circle;
    b2Shape& shape = Outline().kind == ColliderOutline::Kind::Box ? static_cast<b2Shape&>(box)
                                                                  : static_cast<b2Shape&>(circle);
    WriteShape(*this, binding->carrier->Scale(), shape);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = friction_;
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    binding->fixture = binding->carrier->Native().CreateFixture(&def);
    binding_ = std::move(binding);
    // Adding a fixture with density makes Box2D recompute the body's mass, so the Body applies its
    // own afterwards.
    if (Body* owner = binding_->carrier->Owner()) owner->ApplyMass();
}

void Collider::Detach() {
    if (!binding_) return;
    // Read before the reset below, since the carrier is reached through the binding.
    Body* owner = binding_->carrier->Owner();
    // An own body takes its one fixture with it.
    if (owner) binding_->carrier->Native().DestroyFixture(binding_->fixture);
    binding_.reset();
    if (owner) owner->ApplyMass();
}

// Unlike Detach, this neither destroys a fixture on a Body nor reapplies mass; a later Detach then
// finds nothing to do.
void Collider::ForgetBinding() {
    binding_.reset();
}

// Edits the live fixture's shape in place, which Box2D does not notice by itself, so the link is
// told afterwards. The outline's kind must still be the one Attach saw.
void Collider::Reshape() {
    if (!binding_) return;
    WriteShape(*this, binding_->carrier->Scale(), *binding_->fixture->GetShape());
    binding_->carrier->ShapesChanged();
}

void Collider::SetTrigger(bool trigger) {
    trigger_ = trigger;
    if (binding_) binding_->fixture->SetSensor(trigger);
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Reshape();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    if (!binding_) return;
    b2Fixture* fixture = binding_->fixture;
    fixture->SetFriction(friction);
    // Contacts mix the two frictions when they begin; touching ones take the new value now.
    for (b2ContactEdge* e = binding_->carrier->Native().GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == fixture || e->contact->GetFixtureB() == fixture)
            e->contact->ResetFriction();
}

void Collider::Configure(const Fields& fields) {
    fields.Apply("offset", offset_, [this](auto v) { SetOffset(v); });
    fields.Apply("trigger", trigger_, [this](auto v) { SetTrigger(v); });
    fields.Apply("friction", friction_, [this](auto v) { SetFriction(v); });
}

void Collider::OnEnabled() {
    Attach();
}

void Collider::OnDisabled() {
    Detach();
}

void BoxCollider::SetSize(Vec2 size) {
    size_ = size;
    Reshape();
}

ColliderOutline BoxCollider::Outline() const {
    return {ColliderOutline::Kind::Box, size_, 0};
}

void BoxCollider::Configure(const Fields& fields) {
    Collider::Configure(fields);
    fields.Apply("size", size_, [this](Vec2 v) { SetSize(v); });
}

void CircleCollider::SetRadius(float radius) {
    radius_ = radius;
    Reshape();
}

ColliderOutline CircleCollider::Outline() const {
    return {ColliderOutline::Kind::Circle, {}, radius_};
}

void CircleCollider::Configure(const Fields& fields) {
    Collider::Configure(fields);
    fields.Apply("radius", radius_, [this](float v) { SetRadius(v); });
}

}  // namespace lava
