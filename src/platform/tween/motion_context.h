// What a tween's motion gets from the engine besides its eased progress.
#pragma once

#include <cstdint>

namespace lava {

class Random;

struct MotionContext {
    Random& random;
    // Loops already played, for incremental loops (always 0 for restarting ones).
    int64_t cycle = 0;
    // With incremental loops: every loop's start is brought into [0, wrapPeriod) per component,
    // so a value scrolling forever keeps its precision. 0 leaves it unwrapped.
    float wrapPeriod = 0;
};

}  // namespace lava
