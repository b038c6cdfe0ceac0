// Keys and window focus act through the controls the screen shows, so they can do nothing a
// touch could not: Escape presses pause during a run, resume on the pause screen and close in the
// shop and the table, and at home asks whether to quit; Enter or Space presses start at home, the
// way back on the game-over screen once it is offered and the state button in the shop; Left and
// Right (A and D, the gamepad's d-pad) step through the shop's skins.
#include "gameplay/game_ctrl.h"
#include "platform/core/engine.h"
#include "platform/uikit/button.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

namespace {

// Presses a button as a click would, if the player could press it now.
bool PressIfShown(Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

}  // namespace

void MainUIMgr::OnFrame() {
    for (const InputEvent& event : GetEngine().Events()) {
        if (event.type == InputEvent::Type::FocusLost) PauseOnFocusLoss();
        if (AnswerQuitQuestion(event)) continue;
        if (event.type == InputEvent::Type::GamepadButtonDown) {
            if (event.button == GamepadButton::DpadLeft) PressIfShown(btn_lastSkin);
            if (event.button == GamepadButton::DpadRight) PressIfShown(btn_nextSkin);
        }
        if (event.type != InputEvent::Type::KeyDown || event.repeat) continue;
        if (event.key == Key::Escape) {
            if (!PressIfShown(btn_pause) && !PressIfShown(btn_resume) &&
                !PressIfShown(btn_closeShop) && !PressIfShown(btn_closeTable) &&
                btn_start->IsActiveAndEnabled()) {
                AskToQuit();
            }
        } else if (event.key == Key::Enter || event.key == Key::Space) {
            if (!PressIfShown(btn_start) && !PressIfShown(btn_overback)) PressIfShown(btn_equiSkin);
        } else if (event.key == Key::Left || event.key == Key::A) {
            PressIfShown(btn_lastSkin);
        } else if (event.key == Key::Right || event.key == Key::D) {
            PressIfShown(btn_nextSkin);
        }
    }
}

// A run left alone while the window is away would be lost to the lava.
void MainUIMgr::PauseOnFocusLoss() {
    const GameCtrl* game = GameCtrl::Instance;
    if (game && game->isGameRunning && !game->isGamePaused) OnGamePause();
}

}  // namespace lava::game
