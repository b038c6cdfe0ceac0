// Tweens, sequences and delayed calls, advanced once per frame.
//
//   Tweens& tweens = engine.GetTweens();
//   TweenHandle push = tweens.Play(TweenTo(LocalPositionOf(*lava, Axis::Y), y - 5, 0.4f,
//                                          {.onComplete = [this] { pushing = false; }}));
//   SequenceHandle flight = tweens.NewSequence();
//   flight.Append(TweenTo(WorldPositionOf(*player, Axis::X), 0, 1))
//       .AppendCallback(launch)
//       .Append(TweenTo(WorldPositionOf(*player), top, 2, {.ease = Ease::OutCubic}))
//       .Join(TweenSpin(*player, {0, 1, 0}, -720, 2));
//   tweens.DelayedCall(0.2f, tick, {.repeats = 10, .clock = Clock::Unscaled});
//
// Everything starts at once: the first Update in which its clock moves applies it. Completion
// steps and delayed actions run inside Update, on the main thread. A finished or killed tween's
// record is reused, so a steady frame allocates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/transform_targets.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_target.h"

namespace lava {

struct Services;

struct DelayedCallOptions {
    int repeats = 1;  // or kLoopForever; the action runs at the end of every repetition
    Clock clock = Clock::Game;
};

class Tweens {
  public:
    explicit Tweens(const Services& services);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    TweenHandle Play(Tween tween);
    // An empty sequence, already playing: what is placed in it before the next Update starts on
    // time.
    SequenceHandle NewSequence();
    TweenHandle DelayedCall(float seconds, std::function<void()> action,
                            DelayedCallOptions options = {});

    void Update(const ClockSteps& steps);

  private:
    friend class TweenHandle;
    friend class SequenceHandle;
    struct Record;

    uint32_t Acquire();
    Record* Find(uint32_t index, uint32_t generation);
    Record* FindSequence(uint32_t index, uint32_t generation);
    void Retire(Record& record);
    void Finish(Record& record);
    void Advance(Record& record, const ClockSteps& steps);
    void Recycle();

    const Services& services_;
    std::vector<std::unique_ptr<Record>> records_;  // records never move once made
    std::vector<uint32_t> playing_;                 // indices, in the order they were started
    std::vector<uint32_t> free_;
};

}  // namespace lava
