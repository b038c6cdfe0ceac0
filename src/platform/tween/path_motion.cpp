/*
 * Measures the path in Begin as running totals, then has Apply turn progress into a distance and
 * blend within the leg that holds it, so Begin must come first.
 */
#include "platform/tween/path_motion.h"

#include <algorithm>

namespace lava {

void PathMotion::Begin(MotionContext&) {
    float at[3];
    if (position.erased.Read(at)) start = {at[0], at[1], at[2]};
    reachedAt.clear();
    reachedAt.reserve(points.size());
    float length = 0;
    Vec3 previous = start;
    for (Vec3 p : points) {
        length += Distance(previous, p);
        reachedAt.push_back(length);
        previous = p;
    }
}

void PathMotion::Apply(float t, const MotionContext&) {
    if (points.empty()) return;
    Vec3 at = points.back();
    if (t < 1) {
        float distance = std::max(t, 0.0f) * reachedAt.back();
        // With totals {30, 40}, t = 0.5 gives distance 20, which is in leg 0, two thirds along it.
        size_t leg = 0;
        while (leg + 1 < points.size() && reachedAt[leg] < distance) ++leg;
        Vec3 from = leg == 0 ? start : points[leg - 1];
        float legStart = leg == 0 ? 0 : reachedAt[leg - 1];
        float legLength = reachedAt[leg] - legStart;
        // A leg of no length (a repeated point) would otherwise divide by zero.
        float f = legLength > 0 ? (distance - legStart) / legLength : 1;
        at = Lerp(from, points[leg], std::clamp(f, 0.0f, 1.0f));
    }
    float out[3] = {at.x, at.y, at.z};
    position.erased.Write(out);
}

}  // namespace lava
