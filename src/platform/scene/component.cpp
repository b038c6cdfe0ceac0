/*
 * Reaches the scene, engine and services through the owning object, so those getters need object_
 * set. SetEnabled and IsActiveAndEnabled test it first and also work on an unattached component.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"

namespace lava {

Scene& Component::GetScene() const {
    return object_->GetScene();
}
Engine& Component::GetEngine() const {
    return object_->GetScene().GetEngine();
}

const Services& Component::GetServices() const {
    return object_->GetScene().GetServices();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_) object_->GetScene().RefreshLive(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy() && !object_->IsDestroying();
}

}  // namespace lava
