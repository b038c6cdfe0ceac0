// The autoplay player: it watches the character and the floors above it and asks for a jump
// through the shown control when the jump would land on the next platform, as a person would.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/component.h"
#include "platform/math.h"

namespace lava::game {

class FloorCtrl;
class PlayerCtrl;
enum class JumpSide;

class AutoPlayer : public Component {
  public:
    void OnFrame() override;

    // Requests sent through the shown control since creation.
    int Requests() const { return requests; }

  private:
    std::optional<JumpSide> ChooseJump(const PlayerCtrl& player) const;

    int requests = 0;
    // A request reaches the character a frame later; the next waits until it could have.
    uint64_t waitUntilFrame = 0;
};

}  // namespace lava::game
