// The clock of one tween: its delay, its loops and the eased progress handed to its motion.
// Standalone tweens and the tweens inside a sequence both run on it.
#pragma once

#include <cstdint>

#include "platform/tween/tween.h"

namespace lava {

class Random;

// Frame times are floats summed in doubles; a moment this close to a deadline counts as having
// reached it, so a 0.2 s wait at 120 frames per second ends on frame 24, not 25.
constexpr double kTimeTolerance = 1e-6;

class TweenPlayback {
  public:
    TweenPlayback() = default;
    explicit TweenPlayback(Tween tween) : tween_(std::move(tween)) {}

    struct Step {
        int64_t loopsEnded = 0;  // loops that came to their end in this step
        bool finished = false;
    };

    // Moves the clock to `time` seconds after the tween was created and writes the value there.
    Step AdvanceTo(double time, Random& random);
    Step Advance(double seconds, Random& random) { return AdvanceTo(elapsed_ + seconds, random); }

    // Delay and every loop; infinite when it loops forever.
    double Length() const;

    TweenOptions& Options() { return tween_.options; }
    Motion& GetMotion() { return tween_.motion; }

  private:
    int64_t LoopCount() const;  // kLoopForever or at least 1
    void ApplyAt(int64_t loop, float t, MotionContext& context);

    Tween tween_;
    double elapsed_ = 0;
    bool begun_ = false;
    int64_t loopsEnded_ = 0;
};

}  // namespace lava
