/*
 * Turns the frame's key, gamepad button and stick events into jump requests to one side. Keys go
 * through the bindings in the settings, buttons through a fixed table, and the stick through a
 * latch with two thresholds. All of them end in Request, which works the control on screen instead
 * of calling the character.
 */
#include "player/key_pad_ctrl.h"

#include <cmath>
#include <optional>

#include "data/game_settings.h"
#include "platform/core/engine.h"
#include "player/shown_control.h"

namespace lava::game {
namespace {

std::optional<JumpSide> SideOfKey(Key key) {
    const std::optional<KeyAction> action = GameSettings::Init().ActionOf(key);
    if (action == KeyAction::Left) return JumpSide::Left;
    if (action == KeyAction::Right) return JumpSide::Right;
    return std::nullopt;
}

std::optional<JumpSide> SideOfButton(GamepadButton button) {
    switch (button) {
        case GamepadButton::DpadLeft:
        case GamepadButton::LeftShoulder:
            return JumpSide::Left;
        case GamepadButton::DpadRight:
        case GamepadButton::RightShoulder:
            return JumpSide::Right;
        default:
            return std::nullopt;
    }
}

}  // namespace

void KeyPadCtrl::OnFrame() {
    using T = InputEvent::Type;
    for (const InputEvent& e : GetEngine().Events()) {
        // Repeats are dropped so a held key asks once, and keys pressed with Alt are left alone.
        if (e.type == T::KeyDown && !e.repeat && !e.alt) {
            if (auto side = SideOfKey(e.key)) Request(*side);
        } else if (e.type == T::GamepadButtonDown) {
            if (auto side = SideOfButton(e.button)) Request(*side);
        } else if (e.type == T::GamepadAxisMotion && e.axis == GamepadAxis::LeftX) {
            OnStick(e.value);
        }
    }
}

void KeyPadCtrl::OnStick(float value) {
    // After a push to 0.7 a value of 0.4 still counts as held; 0.2 releases it. Swinging straight
    // from -0.8 to 0.8 asks nothing new until a value inside the release range arrives.
    if (stickHeld) {
        if (std::fabs(value) < kStickRelease) stickHeld = false;
        return;
    }
    if (std::fabs(value) < kStickPress) return;
    stickHeld = true;
    Request(value < 0 ? JumpSide::Left : JumpSide::Right);
}

void KeyPadCtrl::Request(JumpSide side) {
    PressShownControl(GetEngine(), side, kKeysPointerId);
}

}  // namespace lava::game
