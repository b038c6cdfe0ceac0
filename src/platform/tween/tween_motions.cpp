/*
 * Begin captures the starting value or rotation and Apply computes the result from that capture,
 * never from the previous frame, so errors do not build up. Loops reach these motions through
 * context.cycle, which ValueMotion and SpinMotion use to carry on from earlier loops. Once the
 * object is gone, both steps do nothing to it.
 */
#include "platform/tween/tween_motions.h"

#include <cmath>

#include "platform/scene/scene_object.h"

namespace lava {

namespace {

Quat Slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (dot < 0) {  // the same rotation with the other sign is the shorter way
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1 - t, wb = t;
    // Close to a dot of 1 the sine nears zero; the plain weights are good enough there, and
    // Normalized restores unit length.
    if (dot < 0.9995f) {  // nearly equal rotations blend linearly instead of dividing by ~0
        float angle = std::acos(dot);
        float s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

}  // namespace

void ValueMotion::Begin(MotionContext&) {
    target.Read(from.data());
}

void ValueMotion::Apply(float t, const MotionContext& context) {
    std::array<float, 4> out{};
    for (int i = 0; i < target.count; ++i) {
        double delta = double(to[i]) - from[i];
        double start = from[i] + double(context.cycle) * delta;
        // Only the cycle's start is wrapped, so the value does not jump within a cycle. From 0 to
        // 10 with period 4, cycle 3 starts at 30, wrapped to 2, and runs to 12.
        if (context.wrapPeriod > 0)
            start -= std::floor(start / context.wrapPeriod) * context.wrapPeriod;
        out[i] = float(start + delta * t);
    }
    target.Write(out.data());
}

void SpinMotion::Begin(MotionContext&) {
    if (SceneObject* o = object.Get()) start = o->WorldRotation();
}

void SpinMotion::Apply(float t, const MotionContext& context) {
    // Multiplying on the left of start turns about the world axis; 90 degrees at cycle 2 and t =
    // 0.5 gives 225.
    if (SceneObject* o = object.Get())
        o->SetWorldRotation(Quat::AxisAngle(axis, degrees * (float(context.cycle) + t)) * start);
}

void RotationMotion::Begin(MotionContext&) {
    if (SceneObject* o = object.Get())
        from = space == Space::World ? o->WorldRotation() : o->LocalRotation();
}

// The cycle is not used, so incremental loops repeat the same turn.
void RotationMotion::Apply(float t, const MotionContext&) {
    SceneObject* o = object.Get();
    if (!o) return;
    Quat q = Slerp(from, to, t);
    if (space == Space::World)
        o->SetWorldRotation(q);
    else
        o->SetLocalRotation(q);
}

}  // namespace lava
