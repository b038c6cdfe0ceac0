/*
 * BuildShakePoints draws the whole list of random offsets once, when Begin has read the rest
 * position, and Apply only interpolates along that list, so a given progress gives the same offset
 * however many frames are played.
 */
#include "platform/tween/shake_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/random.h"

namespace lava {

void BuildShakePoints(const ShakeSettings& settings, float seconds, Random& random,
                      std::vector<Vec2>& out) {
    out.clear();
    // Two points at least: one away from the rest and the way back.
    int count = std::max(2, int(std::lround(seconds * float(settings.vibrato))));
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    float degrees = random.Between(0, 360);
    for (int i = 0; i < count; ++i) {
        // With 5 points and strength 1 the reaches are 0.8, 0.6, 0.4, 0.2 and 0, so even the first
        // point stays short of the full strength.
        float reach = settings.strength * float(count - 1 - i) / float(count);
        out.push_back(
            {std::cos(degrees * kDegToRad) * reach, std::sin(degrees * kDegToRad) * reach});
        degrees += 180 + random.Between(-settings.randomness, settings.randomness);
    }
}

void ShakeMotion::Begin(MotionContext& context) {
    float rest3[3];
    if (position.erased.Read(rest3)) rest = {rest3[0], rest3[1], rest3[2]};
    BuildShakePoints(settings, seconds, context.random, points);
}

void ShakeMotion::Apply(float t, const MotionContext&) {
    if (points.empty()) return;
    float along = std::clamp(t, 0.0f, 1.0f) * float(points.size());
    // At t = 1 along equals the number of points, one past the last index; the cap keeps the last
    // leg with a fraction of 1, which lands exactly on its end.
    size_t leg = std::min(size_t(along), points.size() - 1);
    Vec2 from = leg == 0 ? Vec2{} : points[leg - 1];
    Vec2 offset = Lerp(from, points[leg], along - float(leg));
    float out[3] = {rest.x + offset.x, rest.y + offset.y, rest.z};
    position.erased.Write(out);
}

}  // namespace lava
