/*
 * Keeps a button's pressed and interactable state, shows it as a tint and runs the listeners on a
 * click. Pointer events and setters change the state, then call ShowState. Whether the button
 * reacts is asked anew each time, as it depends on the enclosing groups too.
 */
#include "platform/uikit/button.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/ui_graphic.h"

namespace lava {

void Button::Configure(const Fields& fields) {
    fields.Read("interactable", interactable_);
    fields.Read("normalColour", normalColour);
    fields.Read("pressedColour", pressedColour);
    fields.Read("disabledColour", disabledColour);
}

void Button::OnFrame() {
    // Enclosing groups may change their minds at any time; the look follows once a frame.
    ShowState();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // A button switched off while held must not look pressed when it is switched on again.
    if (!interactable) pressed_ = false;
    ShowState();
}

bool Button::IsInteractable() const {
    return interactable_ && GroupsAllowInteraction(Object());
}

void Button::AddClickListener(std::function<void()> listener) {
    clickListeners_.push_back(std::move(listener));
}

void Button::Click() {
    if (!IsInteractable() || !IsActiveAndEnabled()) return;
    // A listener may add or clear listeners; run the ones present at the click.
    auto listeners = clickListeners_;
    for (auto& listener : listeners) listener();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(const PointerEvent&) {
    // Not tied to IsInteractable: a press has to end even if a group has blocked the button since.
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

UiGraphic* Button::TargetGraphic() const {
    return Object().GetComponent<UiGraphic>();
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ShowState();
}

void Button::ShowState() {
    UiGraphic* graphic = TargetGraphic();
    if (!graphic) return;
    // Disabled wins over pressed: a held button in a blocked group shows disabledColour, and
    // pressedColour again if the group relents before the release.
    graphic->SetTint(!IsInteractable() ? disabledColour : pressed_ ? pressedColour : normalColour);
}

}  // namespace lava
