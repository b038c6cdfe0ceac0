// The table of the best runs, opened from the home screen over it: a row per kept run, each with
// a button that replays its recording when the program offers replays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace lava {
class Button;
class Text;
}  // namespace lava

namespace lava::game {

class MainUIMgr;

class RunsTableScreen : public Component {
  public:
    // The screen manager hands over the home screen and the settings bar shown with it, which the
    // table covers; what is missing is reported with the rest of the screens' widgets.
    void Bind(MainUIMgr& screens, SceneObject& home, SceneObject& homeBar);
    void Wire();
    void Prepare();

    void Open();
    void Close();
    // Escape and the pad's Start press it while the table shows.
    Button* CloseButton() const { return btn_close; }
    // Plays a kept recording of the table, given its file name in the table folder. The program
    // sets it; without it the table offers no replays.
    std::function<void(const std::string&)> onReplayRun;

  private:
    void Fill();

    MainUIMgr* screens = nullptr;
    SceneObject* home = nullptr;
    SceneObject* homeBar = nullptr;
    Button* btn_table = nullptr;
    Button* btn_close = nullptr;
    Text* txt_empty = nullptr;
    std::vector<SceneObject*> rows;
};

}  // namespace lava::game
