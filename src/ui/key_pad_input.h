// The one home of the keys, the gamepad and its stick, for play and for the menus. It reads each
// frame's events before the UI routes the pointers and before the physics steps, so a key acts in
// the frame it arrives, as a touch does.
//
// Keys act through what the screen shows, so they can do nothing a touch could not. Escape (and
// the pause key, and Start) presses pause during a run, resume on the pause screen and close in
// the shop and the table; Escape at home asks whether to quit. The confirm keys (Enter or Space
// unless remapped, and A) press start at home, the way back on the game-over screen once it is
// offered and the state button in the shop. The left and right keys (Left/Right and A/D unless
// remapped), the d-pad and the stick step through the shop's skins and jump through the shown
// control, as the shoulder buttons do. F1 shows the help; the quit question, the help and the
// settings screen, while shown, take every key.
#pragma once

#include "platform/scene/component.h"
#include "ui/menu_steps.h"

namespace lava {
struct InputEvent;
}

namespace lava::game {

class MainUIMgr;
enum class JumpSide;

class KeyPadInput : public Component {
  public:
    void OnInput() override;

  private:
    void OnKey(MainUIMgr& ui, const InputEvent& event);
    void OnPadButton(MainUIMgr& ui, const InputEvent& event);
    // A step through the shop's skins and a jump, whichever the screen shows.
    void Sideways(MainUIMgr& ui, JumpSide side);

    StickHold stick;
};

}  // namespace lava::game
