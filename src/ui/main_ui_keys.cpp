// Keys and window focus act through the controls the screen shows, so they can do nothing a
// touch could not: Escape presses pause during a run and resume on the pause screen; Enter or
// Space presses start at home and the way back on the game-over screen once it is offered.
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
        if (event.type != InputEvent::Type::KeyDown || event.repeat) continue;
        if (event.key == Key::Escape) {
            if (!PressIfShown(btn_pause)) PressIfShown(btn_resume);
        } else if (event.key == Key::Enter || event.key == Key::Space) {
            if (!PressIfShown(btn_start)) PressIfShown(btn_overback);
        }
    }
}

// A run left alone while the window is away would be lost to the lava.
void MainUIMgr::PauseOnFocusLoss() {
    const GameCtrl* game = GameCtrl::Instance;
    if (game && game->isGameRunning && !game->isGamePaused) OnGamePause();
}

}  // namespace lava::game
