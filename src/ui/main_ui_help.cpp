// The help overlay: every control as it is mapped at this moment, so a remapped key shows as the
// player set it. It takes the keys while shown; F1 or Escape puts it away.
#include <string>

#include "data/game_settings.h"
#include "gameplay/game_ctrl.h"
#include "platform/backend/key_names.h"
#include "platform/uikit/ui_text.h"
#include "ui/main_ui_mgr.h"
#include "ui/texts.h"

namespace lava::game {

namespace {

std::string Line(std::string_view label, std::string keys) {
    return Tr(label) + ":  " + keys + "\n";
}

// Names are joined with two spaces, and an action with no key gives an empty string, which leaves
// its label alone on the row.
std::string Keys(KeyAction action) {
    std::string out;
    for (Key key : GameSettings::Init().KeysOf(action)) {
        if (!out.empty()) out += "  ";
        out += KeyName(key);
    }
    return out;
}

}  // namespace

void MainUIMgr::ShowHelp() {
    const GameCtrl* game = GameCtrl::Instance;
    // Opening the help during a run pauses it first; a run already paused or with its screen
    // hidden is left as it is.
    if (game && game->isGameRunning && !game->isGamePaused && ingameUI->ActiveSelf()) OnGamePause();
    std::string lines = Line("key_left", Keys(KeyAction::Left)) +
                        Line("key_right", Keys(KeyAction::Right)) +
                        Line("key_pause", "Esc  " + Keys(KeyAction::Pause)) +
                        Line("key_confirm", Keys(KeyAction::Confirm)) + Line("help_menu", "Esc") +
                        Line("fullscreen", "F11  Alt+Enter") + Line("help", "F1") + "\n" +
                        Tr("help_settings") + "\n" + Tr("help_pad");
    txt_helpLines->SetText(std::move(lines));
    helpUI->SetActive(true);
}

// A run that ShowHelp paused stays paused, so the player comes back to the pause screen.
void MainUIMgr::HideHelp() {
    helpUI->SetActive(false);
}

bool MainUIMgr::HelpShown() const {
    return helpUI && helpUI->ActiveSelf();
}

// Returns true when the event is used up, and OnFrame then passes it no further. F1 is tested
// before HelpShown because it opens the help as well as closing it.
bool MainUIMgr::AnswerHelp(const InputEvent& event) {
    using T = InputEvent::Type;
    const bool key = event.type == T::KeyDown && !event.repeat;
    if (key && event.key == Key::F1) {
        if (HelpShown())
            HideHelp();
        else
            ShowHelp();
        return true;
    }
    if (!HelpShown()) return false;
    if (key && event.key == Key::Escape) HideHelp();
    if (event.type == T::GamepadButtonDown &&
        (event.button == GamepadButton::East || event.button == GamepadButton::Start))
        HideHelp();
    // Presses that do nothing here are still taken, or they would reach the buttons under the
    // overlay.
    return key || event.type == T::GamepadButtonDown || event.type == T::GamepadAxisMotion;
}

}  // namespace lava::game
