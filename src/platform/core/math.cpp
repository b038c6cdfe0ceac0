/*
 * Builds rotations from an axis or from Euler angles, combines them, turns vectors and reads the
 * angles back. Angles enter and leave in degrees, with radians used only inside. Euler and ToEuler
 * rely on the same Y * X * Z order, so neither can change alone.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <numbers>

namespace lava {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into 0 up to 360: -90 becomes 270.
float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0;  // keep a near-full turn from reading as 360
    return d;
}
}  // namespace

Quat Quat::AxisAngle(Vec3 axis, float degrees) {
    float len = axis.Length();
    if (len == 0) return {};
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    Quat qx = AxisAngle({1, 0, 0}, d.x);
    Quat qy = AxisAngle({0, 1, 0}, d.y);
    Quat qz = AxisAngle({0, 0, 1}, d.z);
    // The rightmost factor acts first: Z, then X, then Y.
    return qy * qx * qz;
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::RotateTurned(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    auto cross = [](Vec3 a, Vec3 b) {
        return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vec3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return {};
    return {x / n, y / n, z / n, w / n};
}

Vec3 Quat::ToEuler() const {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can carry the sine just past 1, where asin gives NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    if (std::abs(sinX) < 0.99999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // With X near 90 or -90 degrees, Y and Z turn about one axis, so Y takes the whole turn.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

float AngleBetween(const Quat& a, const Quat& b) {
    // q and -q are the same rotation; without abs they would read as 360 degrees apart.
    float dot = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(dot, 1.0f)) * kRadToDeg;
}

}  // namespace lava
