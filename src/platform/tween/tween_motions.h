// The kinds of change a tween can make. Each reads what it needs when the tween begins (after
// any delay, or when its turn comes in a sequence) and writes its value for an eased progress t.
#pragma once

#include <array>
#include <functional>
#include <variant>

#include "platform/core/math.h"
#include "platform/scene/object_ref.h"
#include "platform/tween/motion_context.h"
#include "platform/tween/path_motion.h"
#include "platform/tween/shake_motion.h"
#include "platform/tween/text_motion.h"
#include "platform/tween/transform_targets.h"
#include "platform/tween/tween_target.h"

namespace lava {

// From the target's value at the start to a fixed value.
struct ValueMotion {
    ErasedTarget target{};
    std::array<float, 4> to{};
    std::array<float, 4> from{};

    void Begin(MotionContext& context);
    void Apply(float t, const MotionContext& context);
};

// A turn about a world axis added to the rotation the object has at the start. Whole turns are
// kept: -720 degrees spins twice and ends where it began.
struct SpinMotion {
    ObjectRef object{};
    Vec3 axis{0, 1, 0};
    float degrees = 0;
    Quat start{};

    void Begin(MotionContext& context);
    void Apply(float t, const MotionContext& context);
};

// From the rotation at the start to a fixed one, the short way round.
struct RotationMotion {
    ObjectRef object{};
    Space space = Space::World;
    Quat to{};
    Quat from{};

    void Begin(MotionContext& context);
    void Apply(float t, const MotionContext& context);
};

// No value: the action runs at the end of every loop (a delayed call and its repetitions).
struct CallMotion {
    std::function<void()> action{};

    void Begin(MotionContext&) {}
    void Apply(float, const MotionContext&) {}
};

using Motion = std::variant<ValueMotion, SpinMotion, RotationMotion, ShakeMotion, PathMotion,
                            TextMotion, CallMotion>;

}  // namespace lava
