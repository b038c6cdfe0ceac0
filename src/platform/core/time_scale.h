// The scale of game time against real time: how fast the game plays, and whether it plays.
//
//   TimeScale& scale = engine.GetTimeScale();
//   scale.SetPaused(true);   // from the next frame on: no physics, game time stands
//   scale.SetSpeed(1.5f);    // plays half as fast again once the pause is lifted
//
// The engine reads the scale once, at the start of a frame, so every frame runs whole at one
// scale and a change asked for during a frame counts from the next. The pause and the speed are
// kept apart: lifting a pause plays on at the speed that was set.
//
// The clocks of FrameTime under it:
//   deltaTime          game seconds: the frame (capped) times the speed; 0 while paused
//   unscaledDeltaTime  the frame (capped) at speed 1; 0 while paused
//   realDeltaTime      the frame as it passed, whatever the scale
#pragma once

#include <algorithm>
#include <cmath>

namespace lava {

class TimeScale {
  public:
    static constexpr float kMinSpeed = 0.25f;
    static constexpr float kMaxSpeed = 4.0f;

    // Clamped to kMinSpeed .. kMaxSpeed; a value that is no number leaves the speed as it was.
    void SetSpeed(float speed) {
        if (!std::isnan(speed)) speed_ = std::clamp(speed, kMinSpeed, kMaxSpeed);
    }
    float Speed() const { return speed_; }

    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // The factor game time runs at: 0 while paused, else the speed.
    float Scale() const { return paused_ ? 0.0f : speed_; }

  private:
    float speed_ = 1;
    bool paused_ = false;
};

}  // namespace lava
