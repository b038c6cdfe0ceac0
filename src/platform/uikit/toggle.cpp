/*
 * Implements toggles and the groups in which switching one on switches the others off. SetGroup
 * keeps the toggle's reference and the group's list in step. Set applies the group's rule, then
 * updates the state and checkmark, the other toggles, and last its own listeners. SwitchOthersOff
 * changes the others directly, without going through Set.
 */
#include "platform/uikit/toggle.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"

namespace lava {

void Toggle::Configure(const Fields& fields) {
    Button::Configure(fields);
    // Read before the group, because SetGroup switches the other toggles off if this one is on.
    fields.Read("isOn", isOn_);
    if (fields.Has("checkmark"))
        if (SceneObject* o = fields.Object("checkmark")) checkmark = o->Ref();
    if (fields.Has("group"))
        if (SceneObject* o = fields.Object("group"); o && o->GetComponent<ToggleGroup>())
            SetGroup(o->GetComponent<ToggleGroup>());
}

void Toggle::OnCreate() {
    ShowCheckmark();
}

void Toggle::OnDestroyed() {
    SetGroup(nullptr);
}

void Toggle::AddValueChangedListener(std::function<void(bool)> listener) {
    valueListeners_.push_back(std::move(listener));
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaving first means that setting the same group again does not list the toggle twice.
    if (ToggleGroup* old = group_.Get()) old->Remove(this);
    group_ = group;
    if (group) {
        group->Add(this);
        // Joining is silent: the others go off without their listeners being called, so the last
        // "on" toggle to join wins.
        if (isOn_) group->SwitchOthersOff(this, false);
    }
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    // The last toggle on in a group that does not allow switching off stays on.
    if (group && group->IsActiveAndEnabled() && !on && !group->allowSwitchOff &&
        !group->AnyOn(this))
        on = true;
    // A refused switch-off of a toggle that is on ends here, since on was turned back to true; no
    // listener hears of it.
    if (on == isOn_) return;
    isOn_ = on;
    ShowCheckmark();
    if (on && group) group->SwitchOthersOff(this, notify);
    if (!notify) return;
    // Listeners may add listeners while they run, which could invalidate a loop over the member
    // itself.
    auto listeners = valueListeners_;
    for (auto& listener : listeners) listener(isOn_);
}

void Toggle::ShowCheckmark() {
    if (SceneObject* mark = checkmark.Get()) mark->SetActive(isOn_);
}

void ToggleGroup::Configure(const Fields& fields) {
    fields.Read("allowSwitchOff", allowSwitchOff);
}

bool ToggleGroup::AnyOn(const Toggle* except) const {
    return std::any_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) {
        return t.Get() && t.Get() != except && t->IsOn();
    });
}

void ToggleGroup::Add(Toggle* toggle) {
    toggles_.push_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
    // Entries whose toggle no longer exists are dropped on the same pass.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t.Get() || t.Get() == toggle; });
}

void ToggleGroup::SwitchOthersOff(Toggle* on, bool notify) {
    // A listener may make toggles join or leave the group, so the loop runs over a copy.
    auto toggles = toggles_;
    for (const Ref<Toggle>& t : toggles) {
        Toggle* other = t.Get();
        if (!other || other == on || !other->IsOn()) continue;
        // State and checkmark change before this toggle's listeners run, so they see it already
        // off.
        other->isOn_ = false;
        other->ShowCheckmark();
        if (!notify) continue;
        auto listeners = other->valueListeners_;
        for (auto& listener : listeners) listener(false);
    }
}

}  // namespace lava
