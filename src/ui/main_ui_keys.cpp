// What keys and pads do on the screens, pressed as a click would press them, for the input home
// (key_pad_input.h): pause, the confirm button of the screen shown, the shop's steps, and the
// pause a window that loses the focus asks for.
#include "gameplay/game_ctrl.h"
#include "platform/uikit/button.h"
#include "ui/main_ui_mgr.h"
#include "ui/runs_table_screen.h"

namespace lava::game {

namespace {

// Presses a button as a click would, if the player could press it now.
bool PressIfShown(Button* button) {
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Click();
    return true;
}

}  // namespace

bool MainUIMgr::PressPause() {
    return PressIfShown(btn_pause) || PressIfShown(btn_resume) || PressIfShown(btn_closeShop) ||
           PressIfShown(runsTable->CloseButton());
}

void MainUIMgr::PressEscape() {
    if (!PressPause() && btn_start->IsActiveAndEnabled()) AskToQuit();
}

void MainUIMgr::PressConfirm() {
    if (!PressIfShown(btn_start) && !PressIfShown(btn_overback)) PressIfShown(btn_equiSkin);
}

void MainUIMgr::StepSkin(int direction) {
    PressIfShown(direction < 0 ? btn_lastSkin : btn_nextSkin);
}

// A run left alone while the window is away would be lost to the lava.
void MainUIMgr::PauseOnFocusLoss() {
    const GameCtrl* game = GameCtrl::Instance;
    if (game && game->isGameRunning && !game->isGamePaused) OnGamePause();
}

}  // namespace lava::game
