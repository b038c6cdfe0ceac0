/*
 * Keeps a body's settings in the component and mirrors them onto a Box2D body that Link() makes on
 * first need. Settings changed before that are only stored, and Link() replays them; later changes
 * are written through at once, except a switch to static, which waits for the next step. Enabling,
 * disabling and leaving the simulation switch that same Box2D body on or off until OnDestroyed
 * drops it.
 */
#include "platform/physics/physics_body.h"

#include <string>

#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/physics/detail/body_link.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/scene/component_type.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"

namespace lava {

Body::Body() = default;
Body::~Body() = default;

BodyLink& Body::Link() {
    if (link_) return *link_;
    link_ = std::make_unique<BodyLink>(GetServices().physics->World(), Object(), this,
                                       IsActiveAndEnabled() && inSimulation_);
    b2Body& body = link_->Native();
    body.SetGravityScale(gravityScale_);
    body.SetFixedRotation(fixedRotation_);
    ApplyMass();
    // Colliders switched on before this body existed stand on bodies of their own.
    for (const auto& component : Object().Components()) {
        auto* collider = ComponentAs<Collider>(component.get());
        if (collider && collider->HasOwnBody()) {
            collider->Detach();
            collider->Attach();
        }
    }
    return *link_;
}

void Body::ApplyMass() {
    b2Body& body = link_->Native();
    if (body.GetType() != b2_dynamicBody) return;
    // Box2D weighs the shapes at unit density; keep their spread and take our mass.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    // Inertia is proportional to mass: shapes weighing 4 under a mass_ of 1 keep a quarter of
    // their computed inertia.
    data.I *= mass_ / data.mass;
    data.mass = mass_;
    body.SetMassData(&data);
}

void Body::SetType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (!link_) return;
    b2Body& body = link_->Native();
    if (type == BodyType::Static) {
        // The Box2D type follows at the next step (see BodyLink::BeforeStep).
        link_->Halt();
        link_->LookBeforeNextStep();
    } else if (body.GetType() != b2_dynamicBody) {
        // Reached once a step has made the body static or kinematic; before that step it is still
        // dynamic and nothing needs undoing. ApplyMass comes after the switch because it skips
        // bodies that are not dynamic.
        body.SetType(b2_dynamicBody);
        link_->Halt();
        ApplyMass();
    }
}

Vec2 Body::Velocity() const {
    if (!link_ || type_ == BodyType::Static) return {};
    b2Vec2 v = link_->Native().GetLinearVelocity();
    return {v.x, v.y};
}

void Body::SetVelocity(Vec2 velocity) {
    if (type_ == BodyType::Static) return;
    Link().Native().SetLinearVelocity({velocity.x, velocity.y});
}

void Body::ApplyImpulse(Vec2 impulse) {
    if (type_ == BodyType::Static) return;
    Link().Native().ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Body::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(mass > 0)) {
        Log::Error("a body's mass must be above 0; " + Object().Name() + " keeps " +
                   std::to_string(mass_));
        return;
    }
    mass_ = mass;
    if (link_) ApplyMass();
}

void Body::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_) link_->Native().SetGravityScale(scale);
}

void Body::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!link_) return;
    link_->Native().SetFixedRotation(fixed);
    ApplyMass();  // Box2D weighs the body again on this switch
}

void Body::SetInSimulation(bool on) {
    if (on == inSimulation_) return;
    inSimulation_ = on;
    if (!link_) return;
    link_->Halt();
    if (on) {
        // Placed before it is enabled, so that its shapes enter the world where the object stands
        // now and not where the body was left.
        link_->PlaceAtObject();
        link_->Native().SetEnabled(IsActiveAndEnabled());
    } else {
        link_->Native().SetEnabled(false);
    }
}

void Body::Configure(const Fields& fields) {
    // Starts as the current type, so if no field replaces it, SetType returns at once.
    std::string type = type_ == BodyType::Static ? "Static" : "Dynamic";
    fields.Read("bodyType", type);
    if (type == "Static")
        SetType(BodyType::Static);
    else if (type == "Dynamic")
        SetType(BodyType::Dynamic);
    else
        Log::Error(Object().Name() + ": a body's type is \"Dynamic\" or \"Static\", not " + type);
    fields.Apply("mass", mass_, [this](auto v) { SetMass(v); });
    fields.Apply("gravityScale", gravityScale_, [this](auto v) { SetGravityScale(v); });
    fields.Apply("fixedRotation", fixedRotation_, [this](auto v) { SetFixedRotation(v); });
    fields.Apply("inSimulation", inSimulation_, [this](auto v) { SetInSimulation(v); });
}

void Body::OnEnabled() {
    // Made even when out of the simulation, so that the object's colliders have a body to stand
    // on. BeforeStep ignores a disabled body's moves, hence the fresh placement below.
    BodyLink& link = Link();
    if (!inSimulation_) return;
    link.PlaceAtObject();
    link.Native().SetEnabled(true);
}

void Body::OnDisabled() {
    // Unlike SetInSimulation, this does not halt the body: a dynamic one still has its velocity
    // when enabled again.
    if (link_) link_->Native().SetEnabled(false);
}

void Body::OnDestroyed() {
    link_.reset();
}

}  // namespace lava
