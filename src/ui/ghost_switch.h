// The ghost's switch on the pause screen: whether the best run's ghost climbs beside the player.
// The choice is kept in the settings.
#pragma once

#include "platform/scene/component.h"

namespace lava {
class Toggle;
}  // namespace lava

namespace lava::game {

class MainUIMgr;

class GhostSwitch : public Component {
  public:
    // What is missing under this object is reported with the rest of the screens' widgets.
    void Bind(MainUIMgr& screens);
    void Wire();
    // Before the first frame: the switch shows the kept choice without acting on it.
    void Prepare();

  private:
    Toggle* tog_ghost = nullptr;
};

}  // namespace lava::game
