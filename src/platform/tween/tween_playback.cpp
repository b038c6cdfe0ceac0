/*
 * Turns an absolute time into a loop number and a progress within it, then eases that progress and
 * hands it to the motion. Begin runs once, at the first step that gets past the delay. Each step
 * reports only the loops ended since the one before, so loopsEnded_ must be updated after the
 * difference is taken.
 */
#include "platform/tween/tween_playback.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lava {

int64_t TweenPlayback::LoopCount() const {
    if (tween_.options.loops < 0) return kLoopForever;
    return std::max(1, tween_.options.loops);
}

double TweenPlayback::Length() const {
    double delay = tween_.options.delay;
    if (tween_.seconds <= 0) return delay;
    if (LoopCount() == kLoopForever) return std::numeric_limits<double>::infinity();
    return delay + double(tween_.seconds) * double(LoopCount());
}

void TweenPlayback::ApplyAt(int64_t loop, float t, MotionContext& context) {
    context.cycle = tween_.options.loopType == LoopType::Incremental ? loop : 0;
    float eased = Eased(tween_.options.ease, t);
    std::visit([&](auto& motion) { motion.Apply(eased, context); }, tween_.motion);
}

TweenPlayback::Step TweenPlayback::AdvanceTo(double time, Random& random) {
    elapsed_ = time;
    double local = elapsed_ - tween_.options.delay;
    if (local + kTimeTolerance < 0) return {};

    MotionContext context{random, 0, tween_.options.wrapPeriod};
    if (!begun_) {
        begun_ = true;
        std::visit([&](auto& motion) { motion.Begin(context); }, tween_.motion);
    }

    int64_t loops = LoopCount();
    double duration = tween_.seconds;
    // A tween without length jumps to its end, once, whatever its loops say.
    if (duration <= 0) {
        ApplyAt(0, 1, context);
        // Later calls report 0 loops, as loopsEnded_ is then already 1.
        Step step{1 - loopsEnded_, true};
        loopsEnded_ = 1;
        return step;
    }

    auto reached = int64_t(std::floor((local + kTimeTolerance) / duration));
    if (loops != kLoopForever && reached >= loops) {
        // The last loop is held at its end; moving on to the next loop at progress 0 would snap a
        // restarting tween back to its start.
        ApplyAt(loops - 1, 1, context);
        Step step{loops - loopsEnded_, true};
        loopsEnded_ = loops;
        return step;
    }
    // The tolerance can count a loop as reached slightly early, making this negative, hence the
    // clamp. At local 1.2 with loops of 0.5, reached is 2 and t is 0.4.
    auto t = float(std::clamp((local - double(reached) * duration) / duration, 0.0, 1.0));
    ApplyAt(reached, t, context);
    Step step{reached - loopsEnded_, false};
    loopsEnded_ = reached;
    return step;
}

}  // namespace lava
