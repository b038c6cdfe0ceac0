// Contacts: queued while Box2D reports them, handed to components after the step.
#include "platform/physics/colliders.h"
#include "platform/physics/detail/body_link.h"
#include "platform/physics/detail/physics_world.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_object.h"

namespace lava {

namespace {

bool Receives(const SceneObject* object) {
    return object && object->ActiveInHierarchy() && !object->IsDestroying();
}

void Call(Component& component, QueuedContact::Kind kind, SceneObject& other) {
    switch (kind) {
        case QueuedContact::Kind::CollisionBegin:
            component.OnCollisionBegin(other);
            break;
        case QueuedContact::Kind::TriggerEnter:
            component.OnTriggerEnter(other);
            break;
        case QueuedContact::Kind::TriggerExit:
            component.OnTriggerExit(other);
            break;
    }
}

// Every handler may destroy either object or add components, so both are looked up again
// before each call.
void Send(const ObjectRef& self, const ObjectRef& other, QueuedContact::Kind kind) {
    for (size_t i = 0;; ++i) {
        SceneObject* me = self.Get();
        SceneObject* them = other.Get();
        if (!me || !them || i >= me->Components().size()) return;
        Component& component = *me->Components()[i];
        if (component.IsActiveAndEnabled()) Call(component, kind, *them);
    }
}

}  // namespace

void ContactQueue::BeginContact(b2Contact* contact) {
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    Push(*contact,
         trigger ? QueuedContact::Kind::TriggerEnter : QueuedContact::Kind::CollisionBegin);
}

void ContactQueue::EndContact(b2Contact* contact) {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        Push(*contact, QueuedContact::Kind::TriggerExit);
}

void ContactQueue::Push(b2Contact& contact, QueuedContact::Kind kind) {
    pending.push_back({ColliderOf(*contact.GetFixtureA()).Object().Ref(),
                       ColliderOf(*contact.GetFixtureB()).Object().Ref(), kind});
}

void Physics::DeliverContacts() {
    ContactQueue& queue = world_->contacts;
    // Contacts that handlers cause (a collider switched off ends its contacts) wait for the
    // next delivery.
    queue.delivering.swap(queue.pending);
    for (const QueuedContact& contact : queue.delivering) {
        if (!Receives(contact.a.Get()) || !Receives(contact.b.Get())) continue;
        Send(contact.a, contact.b, contact.kind);
        Send(contact.b, contact.a, contact.kind);
    }
    queue.delivering.clear();
}

}  // namespace lava
