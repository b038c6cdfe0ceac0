// A stick pushed past kPress counts once, and again only after it has come back inside kRelease:
// holding it is one step, not one per frame, and a stick resting near the press point does not
// chatter.
#pragma once

#include <cmath>

namespace lava::game {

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
