// A shake of a position in its x-y plane around where it stood when the shake began.
//
// The shake visits `vibrato` points per second, each reached in a straight line from the last.
// Each point lies opposite the previous one, turned by a random angle of up to `randomness`
// degrees; its distance from the rest is the strength fading linearly to nothing at the end, so
// the last point is the rest itself. The shake keeps its own clock: easing does not bend it.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/tween/motion_context.h"
#include "platform/tween/tween_target.h"

namespace lava {

struct ShakeSettings {
    float strength = 1;
    int vibrato = 10;  // points per second
    float randomness = 90;
};

// Offsets from the rest of every point the shake visits, in order; the last one is zero.
void BuildShakePoints(const ShakeSettings& settings, float seconds, Random& random,
                      std::vector<Vec2>& out);

struct ShakeMotion {
    TweenTarget<Vec3> position{};
    ShakeSettings settings{};
    float seconds = 0;
    Vec3 rest{};
    std::vector<Vec2> points{};

    void Begin(MotionContext& context);
    void Apply(float t, const MotionContext& context);
};

}  // namespace lava
