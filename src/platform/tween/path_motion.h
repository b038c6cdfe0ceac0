// A move through a list of points joined by straight segments, starting from where the position
// stands when the move begins. Progress runs along the whole path by length, so the speed is the
// same on long and short segments and easing shapes the journey as a whole.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/tween/motion_context.h"
#include "platform/tween/tween_target.h"

namespace lava {

struct PathMotion {
    TweenTarget<Vec3> position{};
    std::vector<Vec3> points{};
    Vec3 start{};
    std::vector<float> reachedAt{};  // path length from the start to each point

    void Begin(MotionContext& context);
    void Apply(float t, const MotionContext& context);
};

}  // namespace lava
