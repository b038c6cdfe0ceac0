/*
 * Passes pointer presses and releases to optional callbacks, staying silent while the button is
 * not interactable.
 */
#include "player/button_plus.h"

namespace lava::game {

void ButtonPlus::OnPointerDown(const PointerEvent&) {
    if (Interactable() && onPointerDown) onPointerDown();
}

void ButtonPlus::OnPointerUp(const PointerEvent&) {
    if (Interactable() && onPointerUp) onPointerUp();
}

}  // namespace lava::game
