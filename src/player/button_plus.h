// A push button that acts the moment a pointer goes down on it, and again when that pointer is
// released. The jump buttons use it: a jump that waited for the finger to lift would come late.
#pragma once

#include <functional>

#include "platform/uikit/button.h"

namespace lava::game {

class ButtonPlus : public Button {
  public:
    // Any pointer counts; the button's own interactable setting decides, not its groups'.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // What a pointer going down on it does, for a key that stands for that pointer.
    void Press();

    std::function<void()> onPointerUp;
    std::function<void()> onPointerDown;
};

}  // namespace lava::game
