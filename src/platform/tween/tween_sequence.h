// A sequence's timeline: tweens and callbacks placed at moments, played by one clock.
//
// Append places at the end of everything so far; Join at the start of the tween appended last;
// AppendInterval moves the end on; AddStartDelay shifts everything already placed later. A
// tween inside reads its start value when its moment comes, not when it was placed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_playback.h"

namespace lava {

class Random;

// Tells a timeline, after each step it hands to game code, whether that code killed its owner.
struct StillPlaying {
    const uint32_t* generation = nullptr;
    uint32_t expected = 0;
    bool operator()() const { return *generation == expected; }
};

class SequencePlayback {
  public:
    void Append(Tween tween);
    void Join(Tween tween);
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);
    void AddStartDelay(float seconds);

    enum class Result { Playing, Finished, Killed };
    Result Advance(double seconds, Random& random, const StillPlaying& stillPlaying);

    // Empties the timeline, keeping its storage for the next sequence.
    void Clear();

  private:
    struct Item {
        double start = 0;
        bool isCallback = false;
        TweenPlayback tween;
        std::function<void()> callback;
        bool done = false;
    };
    void Place(double start, Tween tween);

    std::vector<Item> items_;
    double elapsed_ = 0;
    double end_ = 0;
    double lastAppendedStart_ = 0;
    bool inTimeOrder_ = true;
};

}  // namespace lava
