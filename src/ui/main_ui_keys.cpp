// Keys, gamepad and window focus act through the controls the screen shows, so they can do nothing
// a touch could not. Escape (and the pause key, and Start) presses pause during a run, resume on
// the pause screen and close in the shop and the table; Escape at home asks whether to quit. The
// confirm keys (Enter or Space unless remapped, and A) press start at home, the way back on the
// game-over screen once it is offered and the state button in the shop. The left and right keys
// (and the d-pad and stick) step through the shop's skins. F1 shows the help; the settings screen,
// while open, takes every key.
#include <cmath>

#include "data/game_settings.h"
#include "gameplay/game_ctrl.h"
#include "platform/core/engine.h"
#include "platform/uikit/button.h"
#include "ui/main_ui_mgr.h"
#include "ui/settings_screen.h"

namespace lava::game {

namespace {

constexpr float kStickPress = 0.6f;
constexpr float kStickRelease = 0.3f;

// Presses a button as a click would, if the player could press it now.
bool PressIfShown(Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

}  // namespace

void MainUIMgr::OnFrame() {
    using T = InputEvent::Type;
    for (const InputEvent& event : GetEngine().Events()) {
        if (event.type == T::FocusLost) PauseOnFocusLoss();
        if (AnswerQuitQuestion(event) || AnswerHelp(event)) continue;
        if (settingsScreen->IsOpen()) {
            settingsScreen->HandleEvent(event);
            continue;
        }
        if (event.type == T::GamepadButtonDown) {
            if (event.button == GamepadButton::DpadLeft) PressIfShown(btn_lastSkin);
            if (event.button == GamepadButton::DpadRight) PressIfShown(btn_nextSkin);
            if (event.button == GamepadButton::South) PressConfirm();
            if (event.button == GamepadButton::Start) PressPause();
        }
        if (event.type == T::GamepadAxisMotion && event.axis == GamepadAxis::LeftX)
            OnShopStick(event.value);
        if (event.type != T::KeyDown || event.repeat) continue;
        const std::optional<KeyAction> action = GameSettings::Init().ActionOf(event.key);
        if (event.key == Key::Escape) {
            if (!PressPause() && btn_start->IsActiveAndEnabled()) AskToQuit();
        } else if (action == KeyAction::Pause) {
            PressPause();
        } else if (action == KeyAction::Confirm) {
            PressConfirm();
        } else if (action == KeyAction::Left) {
            PressIfShown(btn_lastSkin);
        } else if (action == KeyAction::Right) {
            PressIfShown(btn_nextSkin);
        }
    }
}

bool MainUIMgr::PressPause() {
    return PressIfShown(btn_pause) || PressIfShown(btn_resume) || PressIfShown(btn_closeShop) ||
           PressIfShown(btn_closeTable);
}

void MainUIMgr::PressConfirm() {
    if (!PressIfShown(btn_start) && !PressIfShown(btn_overback)) PressIfShown(btn_equiSkin);
}

// Held past the press point the stick steps once; it steps again only after coming back.
void MainUIMgr::OnShopStick(float value) {
    if (shopStickHeld) {
        shopStickHeld = std::fabs(value) >= kStickRelease;
        return;
    }
    if (std::fabs(value) < kStickPress) return;
    shopStickHeld = true;
    PressIfShown(value < 0 ? btn_lastSkin : btn_nextSkin);
}

// A run left alone while the window is away would be lost to the lava.
void MainUIMgr::PauseOnFocusLoss() {
    const GameCtrl* game = GameCtrl::Instance;
    if (game && game->isGameRunning && !game->isGamePaused) OnGamePause();
}

}  // namespace lava::game
