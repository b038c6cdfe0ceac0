// The autoplay player: it watches the character and the floors above it and asks for a jump
// through the shown control when the jump would land on a higher platform, as a person would.
#pragma once

#include <cstdint>
#include <optional>

#include "autoplay/jump_forecast.h"
#include "platform/scene/component.h"

namespace lava::game {

class PlayerCtrl;
enum class JumpSide;

class AutoPlayer : public Component {
  public:
    // How far inside a platform's edge a jump must come down before it is taken; the demand
    // eases the longer the player has waited on one floor, down to kLeastMargin.
    static constexpr float kWantedMargin = 0.9f;
    static constexpr float kLeastMargin = 0.2f;
    static constexpr float kEasePerSecond = 0.35f;

    // A paused game is left alone: the player plays on where it stood.
    AutoPlayer() { SetStandsStillWhilePaused(true); }
    void OnFrame() override;

    // Requests sent through the shown control since creation.
    int Requests() const { return requests; }

  private:
    std::optional<JumpSide> ChooseJump(const PlayerCtrl& player);

    // Kept from frame to frame so that a forecast allocates nothing once warm.
    ShaftModel shaft;
    FlightScratch flights;
    int requests = 0;
    // A request reaches the character a frame later; the next waits until it could have. In
    // frames played, so a pause neither shortens a wait nor moves a jump.
    uint64_t waitUntilFrame = 0;
    // The floor the character last stood on, by height, and since when it has stood there.
    std::optional<float> groundBase;
    double onGroundSince = 0;
};

}  // namespace lava::game
