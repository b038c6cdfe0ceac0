#include "autoplay/second_jump_bound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lava::game {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Must match the flight's own test of a landing.
constexpr float kLandingTolerance = 0.06f;
// Longer landing windows come only near the top of a jump; they are not worth walking.
constexpr int kLongestWindow = 256;
// Flights of finer steps than these are not bounded.
constexpr int kMostSteps = 4096;

// The spacing of floats near v: no sum rounds by more than this near v.
double SpacingNear(double v) {
    return std::ldexp(1.0, std::ilogb(std::max(std::fabs(v), 1.0)) - 23);
}

}  // namespace

void SecondJumpBound::Ready(const ShaftModel& model, float flightSeconds) {
    if (model.gravity != gravity || model.jumpSpeed != jumpSpeed || model.step != step ||
        flightSeconds != seconds) {
        gravity = model.gravity;
        jumpSpeed = model.jumpSpeed;
        step = model.step;
        seconds = flightSeconds;
        // A flight steps while its clock, summed step by step, is short of its seconds.
        maxSteps = 0;
        falls = gravity * step < 0 && step > 0;
        for (float time = 0; falls && time < seconds && maxSteps <= kMostSteps; time += step)
            ++maxSteps;
        falls = falls && maxSteps <= kMostSteps;
        speed.assign(1, jumpSpeed);
        rise.assign(1, 0);
        highest = 0;
        firstFalling = 0;
        // As StepFlight moves the circle, so that a second jump's rise is the one it flies.
        float v = jumpSpeed;
        for (int k = 1; falls && k <= maxSteps; ++k) {
            v += gravity * step;
            speed.push_back(v);
            rise.push_back(rise.back() + double(v * step));
            highest = std::max(highest, std::fabs(rise.back()));
            if (firstFalling == 0 && v <= 0) firstFalling = k;
        }
    }
    innerLeft = -kInfinity;
    innerRight = kInfinity;
    for (const ShaftRow& row : model.rows) {
        innerLeft = std::max(innerLeft, row.leftFace);
        innerRight = std::min(innerRight, row.rightFace);
    }
    platformX.resize(model.rows.size());
    platformSpeed.resize(model.rows.size());
    for (size_t i = 0; i < model.rows.size(); ++i) {
        platformX[i].clear();
        const ShaftRow& row = model.rows[i];
        if (row.platform) platformX[i].push_back(row.platform->centre.x);
        platformSpeed[i] = row.platformSpeed;
    }
}

float SecondJumpBound::PlatformX(const ShaftModel& model, size_t i, int steps) {
    const ShaftRow& row = model.rows[i];
    if (row.platformSpeed == 0) return row.platform->centre.x;
    std::vector<float>& path = platformX[i];
    float& v = platformSpeed[i];
    // The steps of the flight's CatchUp, in the same order.
    while (int(path.size()) <= steps) {
        float x = path.back();
        x += v * model.step;
        if (x < row.leftBound)
            v = std::fabs(v);
        else if (x > row.rightBound)
            v = -std::fabs(v);
        path.push_back(x);
    }
    return path[size_t(steps)];
}

float SecondJumpBound::Of(const ShaftModel& model, Vec2 position, int steps, float direction,
                          int fromRow) {
    if (!falls) return kInfinity;
    const int left = maxSteps - steps;  // steps the jump may still take
    if (left < 1 || firstFalling == 0 || firstFalling > left) return -kInfinity;
    const double r = model.radius;
    const double y0 = position.y;
    const double x0 = position.x;
    // How far the stepped flight can stray from the sums kept here.
    const double yError = double(left + 8) * SpacingNear(std::fabs(y0) + highest + 64);
    const double xStep = double(float(direction * model.airSpeed) * model.step);
    const double xError =
        double(left + 8) * SpacingNear(std::fabs(x0) + std::fabs(xStep) * left + 64);
    float best = -kInfinity;
    for (size_t i = size_t(std::max(fromRow + 1, 0)); i < model.rows.size(); ++i) {
        const ShaftRow& row = model.rows[i];
        if (!row.platform) continue;
        const double top = double(row.platform->centre.y + row.platform->size.y * 0.5f);
        // A landing at step k comes down from at or above the landing height, onto a platform
        // top that the circle reaches. From firstFalling on, the rise only falls.
        const double comeFrom = top - kLandingTolerance + r - yError;
        const double reachTo = top + r + yError;
        auto fromAbove = [&](int k) { return y0 + rise[size_t(k - 1)] >= comeFrom; };
        auto reaches = [&](int k) { return y0 + rise[size_t(k)] < reachTo; };
        int lo = firstFalling, hi = left + 1;  // the first step that reaches the top
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            reaches(mid) ? hi = mid : lo = mid + 1;
        }
        const int first = lo;
        lo = firstFalling - 1;
        hi = left;  // the last step that comes from above
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            fromAbove(mid) ? lo = mid : hi = mid - 1;
        }
        const int last = lo;
        if (first > last) continue;
        // Past a wall the jump turns: no bound on where it comes down.
        const double xEnd = x0 + xStep * last;
        if (std::max(x0, xEnd) + r + xError >= innerRight ||
            std::min(x0, xEnd) - r - xError <= innerLeft || last - first >= kLongestWindow)
            return kInfinity;
        const double halfWidth = row.platform->size.x * 0.5f;
        for (int k = first; k <= last; ++k) {
            const double off = std::fabs(x0 + xStep * k - PlatformX(model, i, steps + k));
            const double margin = halfWidth - std::max(off - xError, 0.0) + xError;
            best = std::max(best, float(margin) + float(xError));
        }
    }
    return best;
}

}  // namespace lava::game
