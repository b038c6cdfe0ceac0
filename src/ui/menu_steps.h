// What moves through a menu besides the keys bound for play: the arrows, whatever is bound, and
// a stick pushed past kPress, which counts once and again only after it has come back inside
// kRelease: holding it is one step, not one per frame, and a stick resting near the press point
// does not chatter.
#pragma once

#include <cmath>

#include "platform/backend/input_events.h"

namespace lava::game {

// The arrow keys' direction in a menu, -1 or 1; 0 for any other key.
inline int MenuArrow(Key key) {
    return key == Key::Left ? -1 : key == Key::Right ? 1 : 0;
}

class StickHold {
  public:
    static constexpr float kPress = 0.6f;
    static constexpr float kRelease = 0.3f;

    // The direction of a new push for the stick's value now (-1 or 1), 0 for none.
    int Push(float value) {
        if (held) {
            held = std::fabs(value) >= kRelease;
            return 0;
        }
        if (std::fabs(value) < kPress) return 0;
        held = true;
        return value < 0 ? -1 : 1;
    }

  private:
    bool held = false;
};

}  // namespace lava::game
