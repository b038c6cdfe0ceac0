// The daily challenge's button on the home screen, with the day's best under its label, and the
// daily line on the game-over card. Every player of the day climbs the same shaft.
#pragma once

#include "platform/scene/component.h"

namespace lava {
class Button;
class Text;
}  // namespace lava

namespace lava::game {

class MainUIMgr;

class DailyButton : public Component {
  public:
    // The screen manager hands over the button found on this object and the game-over card;
    // what is missing under them is reported with the rest of the screens' widgets.
    void Bind(MainUIMgr& screens, Button& button, SceneObject& gameOver);
    void Wire();
    // Before the first frame: a daily run asked for on the command line is asked for here, as if
    // the button had been pressed.
    void Prepare();

    void Start();
    // The day's best at home and on the game-over card of a daily run.
    void ShowBest();
    // At the end of a run: a daily run offers its score to the day's best and shows its line.
    void ShowRunOver();

  private:
    MainUIMgr* screens = nullptr;
    Button* button = nullptr;
    Text* txt_dailyBest = nullptr;
    Text* txt_dailyOver = nullptr;
};

}  // namespace lava::game
