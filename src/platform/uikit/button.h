// A push button: a press shows its pressed look on its graphic, a click (press and release on it)
// runs its listeners. Derived buttons may replace the press and release handling entirely.
//
// Content fields: "interactable", "normalColour", "pressedColour", "disabledColour".
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/uikit/ui_events.h"

namespace lava {

class UiGraphic;

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    void Configure(const Fields& fields) override;
    void OnFrame() override;

    // The button's own setting.
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Its own setting and that of every enclosing opacity group.
    bool IsInteractable() const;
    bool Pressed() const { return pressed_; }

    void AddClickListener(std::function<void()> listener);
    void RemoveAllClickListeners() { clickListeners_.clear(); }
    // Runs the click listeners as a click would, if the button is interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    // The graphic that shows the button's state: the one on its own object.
    UiGraphic* TargetGraphic() const;

    Rgba normalColour = Rgba::White();
    Rgba pressedColour{0.78f, 0.78f, 0.78f, 1};
    Rgba disabledColour{0.78f, 0.78f, 0.78f, 0.5f};

  protected:
    void SetPressed(bool pressed);
    // Sets the target graphic's tint for the current state.
    void ShowState();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<std::function<void()>> clickListeners_;
};

}  // namespace lava
