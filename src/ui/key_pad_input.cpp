/*
 * Turns the engine's keyboard and gamepad events into menu steps, button presses and jumps. Each
 * event passes the quit question, the help and the open settings screen in that order, and the
 * first to take it ends its journey. What is left goes by kind to OnKey, OnPadButton or the stick.
 */
#include "ui/key_pad_input.h"

#include <optional>

#include "data/game_settings.h"
#include "platform/engine/engine.h"
#include "player/shown_control.h"
#include "ui/main_ui_mgr.h"
#include "ui/settings_screen.h"

namespace lava::game {

void KeyPadInput::OnInput() {
    using T = InputEvent::Type;
    MainUIMgr* ui = MainUIMgr::Instance;
    if (!ui) return;
    for (const InputEvent& event : GetEngine().Events()) {
        // Comes before the screens below can take the event, so losing focus reaches the pause
        // call even while one of them is open.
        if (event.type == T::FocusLost) ui->PauseOnFocusLoss();
        if (ui->AnswerQuitQuestion(event) || ui->AnswerHelp(event)) continue;
        if (ui->Settings()->IsOpen()) {
            ui->Settings()->HandleEvent(event);
            continue;
        }
        // Repeats are dropped, so a held key acts once per press.
        if (event.type == T::KeyDown && !event.repeat) {
            OnKey(*ui, event);
        } else if (event.type == T::GamepadButtonDown) {
            OnPadButton(*ui, event);
        } else if (event.type == T::GamepadAxisMotion && event.axis == GamepadAxis::LeftX) {
            // Zero means no push to act on; otherwise only the sign counts.
            if (const int push = stick.Push(event.value))
                Sideways(*ui, push < 0 ? JumpSide::Left : JumpSide::Right);
        }
    }
}

void KeyPadInput::OnKey(MainUIMgr& ui, const InputEvent& event) {
    // Escape is settled before the bindings are read, so no binding can change what it does.
    if (event.key == Key::Escape) {
        ui.PressEscape();
        return;
    }
    // The arrows move through the menus whatever the play keys are bound to.
    const int arrow = MenuArrow(event.key);
    if (arrow) ui.StepSkin(arrow);
    const std::optional<KeyAction> action = GameSettings::Init().ActionOf(event.key);
    if (action == KeyAction::Pause) {
        ui.PressPause();
    } else if (action == KeyAction::Confirm) {
        ui.PressConfirm();
    } else if (action == KeyAction::Left || action == KeyAction::Right) {
        const JumpSide side = action == KeyAction::Left ? JumpSide::Left : JumpSide::Right;
        // Keeps an arrow that is also bound to a side from stepping twice: the left arrow bound to
        // Left has already stepped by -1 above, while a letter bound to Left steps here.
        if (!arrow) ui.StepSkin(side == JumpSide::Left ? -1 : 1);
        // Alt+Enter and the like belong to the window, not to a jump.
        if (!event.alt) ActOnShownControl(GetEngine(), side);
    }
}

void KeyPadInput::OnPadButton(MainUIMgr& ui, const InputEvent& event) {
    switch (event.button) {
        case GamepadButton::DpadLeft:
            Sideways(ui, JumpSide::Left);
            break;
        case GamepadButton::DpadRight:
            Sideways(ui, JumpSide::Right);
            break;
        case GamepadButton::LeftShoulder:
            // The shoulders act on the shown control without stepping the skin, unlike the pad's
            // left and right.
            ActOnShownControl(GetEngine(), JumpSide::Left);
            break;
        case GamepadButton::RightShoulder:
            ActOnShownControl(GetEngine(), JumpSide::Right);
            break;
        case GamepadButton::South:
            ui.PressConfirm();
            break;
        case GamepadButton::Start:
            ui.PressPause();
            break;
        default:
            break;
    }
}

void KeyPadInput::Sideways(MainUIMgr& ui, JumpSide side) {
    ui.StepSkin(side == JumpSide::Left ? -1 : 1);
    ActOnShownControl(GetEngine(), side);
}

}  // namespace lava::game
