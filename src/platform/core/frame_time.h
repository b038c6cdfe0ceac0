// Game time and real time as components read them.
#pragma once

#include <cstdint>

namespace lava {

// The fixed physics step, in seconds of game time.
constexpr float kPhysicsStep = 1.0f / 120.0f;
// A frame longer than this counts as this long: a stall slows the game instead of freezing it.
constexpr float kMaxFrameSeconds = 0.1f;
// At most this many physics steps catch up in one frame.
constexpr int kMaxPhysicsStepsPerFrame = 12;

// One frame's steps of the three clocks; time_scale.h tells how the scale moves each.
struct FrameTime {
    float deltaTime = 0;          // game seconds of this frame: scaled, 0 while paused
    float unscaledDeltaTime = 0;  // seconds of play of this frame at speed 1, 0 while paused
    float realDeltaTime = 0;      // real seconds of this frame (simulated exactly when headless)
    float physicsDelta = kPhysicsStep;
    bool paused = false;        // this frame stood still: no physics, no game time
    double time = 0;            // game seconds since start
    double realTime = 0;        // real seconds since start
    uint64_t frame = 0;         // frames completed
    uint64_t playedFrames = 0;  // frames completed that were not paused
};

}  // namespace lava
