// A tween described before it plays: what it moves, for how long and how. Made by the factories
// below, then played on its own (Tweens::Play) or placed in a sequence (SequenceHandle).
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/object_ref.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_targets.h"
#include "platform/tween/tween_motions.h"
#include "platform/tween/tween_target.h"

namespace lava {

class SceneObject;

constexpr int kLoopForever = -1;

enum class LoopType {
    Restart,      // every loop starts again from the value read at the start
    Incremental,  // every loop starts where the previous one ended
};

// What a tween counts its seconds in (see platform/core/time_scale.h). A clock that stands
// still in a frame leaves its tweens untouched: they resume exactly where they stood.
enum class Clock {
    // FrameTime.deltaTime: capped after a stall, scaled by the speed, stopped by a pause.
    Game,
    // FrameTime.unscaledDeltaTime: the pace of play, deaf to the speed, stopped by a pause.
    Unscaled,
    // FrameTime.realDeltaTime: never capped, scaled or paused (menus, the shop).
    Real,
};

// How far each clock moved in one frame, in seconds.
struct ClockSteps {
    float game = 0;
    float unscaled = 0;
    float real = 0;
};

// What ends a bound tween or sequence besides its own end.
enum class KillWhen { Destroyed, DestroyedOrHidden };

struct TweenOptions {
    Ease ease = Ease::OutQuad;
    float delay = 0;  // the value is read when the delay is over
    int loops = 1;    // or kLoopForever
    LoopType loopType = LoopType::Restart;
    float wrapPeriod = 0;       // see MotionContext::wrapPeriod
    Clock clock = Clock::Game;  // inside a sequence the sequence's clock counts instead
    ObjectRef boundTo{};        // killed (no completion step) when this object goes
    KillWhen killWhen = KillWhen::Destroyed;
    std::function<void()> onComplete{};  // runs in Tweens::Update; never after a kill
};

struct Tween {
    Motion motion{};
    float seconds = 0;
    TweenOptions options{};
};

// True when the object a tween was bound to no longer lets it run; an unbound tween never.
bool BindingLost(const ObjectRef& boundTo, KillWhen killWhen);

template <class V>
Tween TweenTo(const TweenTarget<V>& target, std::type_identity_t<V> to, float seconds,
              TweenOptions options = {}) {
    ValueMotion motion;
    motion.target = target.erased;
    TweenValueTraits<V>::Store(to, motion.to.data());
    return {std::move(motion), seconds, std::move(options)};
}

// Turns the object by `degrees` about a world axis, on top of its rotation at the start.
Tween TweenSpin(SceneObject& object, Vec3 worldAxis, float degrees, float seconds,
                TweenOptions options = {});
Tween TweenRotation(SceneObject& object, Quat to, Space space, float seconds,
                    TweenOptions options = {});
// The shake ignores options.ease (see shake_motion.h).
Tween TweenShake(const TweenTarget<Vec3>& position, float seconds, ShakeSettings shake,
                 TweenOptions options = {});
Tween TweenPath(const TweenTarget<Vec3>& position, std::vector<Vec3> points, float seconds,
                TweenOptions options = {});
Tween TweenText(const TextTarget& text, std::string target, float seconds,
                Unrevealed unrevealed = Unrevealed::Hidden, TweenOptions options = {});

}  // namespace lava
