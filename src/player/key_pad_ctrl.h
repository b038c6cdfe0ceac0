// Keys and gamepad: the keys bound to left and right (Left/Right and A/D unless remapped), the
// d-pad, the shoulder buttons and the left stick ask for jumps through the shown control, like a
// finger would.
#pragma once

#include "platform/backend/input_events.h"
#include "platform/scene/component.h"

namespace lava::game {

enum class JumpSide;

class KeyPadCtrl : public Component {
  public:
    // The stick asks once per push past kStickPress and again only after coming back inside
    // kStickRelease, so holding it is one request, not one per frame.
    static constexpr float kStickPress = 0.6f;
    static constexpr float kStickRelease = 0.3f;

    void OnFrame() override;

  private:
    void Request(JumpSide side);
    void OnStick(float value);

    bool stickHeld = false;
};

}  // namespace lava::game
