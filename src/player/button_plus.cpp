/*
 * Runs its callbacks straight from the pointer events, and does nothing while not interactable or
 * without a callback.
 */
#include "player/button_plus.h"

namespace lava::game {

void ButtonPlus::OnPointerDown(const PointerEvent&) {
    Press();
}

void ButtonPlus::Press() {
    if (Interactable() && onPointerDown) onPointerDown();
}

void ButtonPlus::OnPointerUp(const PointerEvent&) {
    if (Interactable() && onPointerUp) onPointerUp();
}

}  // namespace lava::game
