// The question before leaving from home. While it shows it takes every key, button and touch:
// Escape again or Enter quits, the way closing the window does, and anything else puts it away.
// A touch or a click puts it away only once the UI has routed it, so the press that answers
// reaches nothing the question covers.
#include "platform/engine/engine.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

void MainUIMgr::AskToQuit() {
    quitAsk->SetActive(true);
}

bool MainUIMgr::QuitAsked() const {
    return quitAsk && quitAsk->ActiveSelf();
}

bool MainUIMgr::AnswerQuitQuestion(const InputEvent& event) {
    using T = InputEvent::Type;
    if (!QuitAsked()) return false;
    const bool key = event.type == T::KeyDown && !event.repeat;
    if (!key && event.type != T::GamepadButtonDown) return false;
    if (key && (event.key == Key::Escape || event.key == Key::Enter)) {
        GetEngine().RequestQuit();
    } else {
        quitAsk->SetActive(false);
    }
    return true;
}

void MainUIMgr::OnFrame() {
    if (!QuitAsked()) return;
    for (const InputEvent& event : GetEngine().Events())
        if (event.type == InputEvent::Type::PointerDown) quitAsk->SetActive(false);
}

}  // namespace lava::game
