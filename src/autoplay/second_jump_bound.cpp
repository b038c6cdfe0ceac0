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
// How far from the shaft's middle a jump is followed: per step, its x rounds by no more than
// the spacing of floats there.
constexpr double kWidest = 16;
// Flights of finer steps than these are not bounded.
constexpr int kMostSteps = 4096;

// The spacing of floats near v is at most this: no sum near v rounds by more.
double SpacingNear(double v) {
    return (std::fabs(v) + 1) * 0x1p-22;
}

// Moves row to the highest row at or below height, by the rows in between.
void Follow(const ShaftModel& model, int& row, double height) {
    while (size_t(row + 1) < model.rows.size() && model.rows[size_t(row + 1)].base <= height) ++row;
    while (row >= 0 && model.rows[size_t(row)].base > height) --row;
}

enum class Side { Unknown, Keeps, Turns };

// How a walk takes the first step where the rows either side of a base turn the jump apart:
// it gives up, it tells that it would have to choose, or it follows the lower or the upper row.
constexpr int kNoChoice = -2;
constexpr int kAskChoice = -1;

// What KeepInside does with the circle at x = at, give or take error, against the faces of the
// given row at step k of a leg moving by step; a turn sets the leg that follows.
Side SideAt(const ShaftRow& sides, double at, double r, double error, double step, int k,
            SecondJumpLeg& turned) {
    const bool right = at + r + error >= sides.rightFace;
    const bool left = !right && at - r - error <= sides.leftFace;
    if (right != (at + r - error >= sides.rightFace)) return Side::Unknown;
    if (left != (at - r + error <= sides.leftFace)) return Side::Unknown;
    if (right && sides.edges)
        turned = {k, sides.rightTarget, step, 0};
    else if (right && step > 0)
        turned = {k, at, -step, error};
    else if (left && sides.edges)
        turned = {k, sides.leftTarget, step, 0};
    else if (left && step < 0)
        turned = {k, at, -step, error};
    else
        return Side::Keeps;
    return Side::Turns;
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
        peak = 0;
        firstFalling = 0;
        // As StepFlight moves the circle, so that a second jump's rise is the one it flies.
        float v = jumpSpeed;
        for (int k = 1; falls && k <= maxSteps; ++k) {
            v += gravity * step;
            speed.push_back(v);
            rise.push_back(rise.back() + double(v * step));
            highest = std::max(highest, std::fabs(rise.back()));
            peak = std::max(peak, rise.back());
            if (firstFalling == 0 && v <= 0) firstFalling = k;
        }
    }
    windowsKnown = false;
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

const float* SecondJumpBound::PlatformPath(const ShaftModel& model, size_t i, int steps) {
    const ShaftRow& row = model.rows[i];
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
    return path.data();
}

int SecondJumpBound::RowEnd(const ShaftModel& model, int row, int from, int last, double y,
                            double yError) const {
    const int top = firstFalling - 1;  // the rise climbs up to this step and falls after it
    int lo = from, hi = std::min(from <= top ? top : last, last);
    if (from <= top && size_t(row + 1) < model.rows.size()) {
        const double above = model.rows[size_t(row + 1)].base;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            y + rise[size_t(mid)] + yError < above ? lo = mid : hi = mid - 1;
        }
    } else if (from > top && row >= 0) {
        const double below = model.rows[size_t(row)].base;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            y + rise[size_t(mid)] - yError >= below ? lo = mid : hi = mid - 1;
        }
    } else {
        lo = hi;
    }
    return lo;
}

SecondJumpBound::Walk SecondJumpBound::WalkSides(const ShaftModel& model, double x, double xStep,
                                                 double y, int last, int choice) {
    const double r = model.radius;
    const double perStep = SpacingNear(kWidest);
    legs.clear();
    legs.push_back({0, x, xStep, 0});
    // The walk's step, the jump's x at it and how far that may be off, and the rows the circle
    // could be in, the rise rounded down and up.
    int k = 0;
    double at = x, error = 0;
    int lowRow = startLowRow;
    int highRow = startHighRow;
    auto clear = [&](double x, double e) {
        return x + r + e < innerRight && x - r - e > innerLeft && std::fabs(x) + e < kWidest;
    };
    while (k < last) {
        if (!(std::fabs(at) < kWidest)) return Walk::Untold;
        const double step = legs.back().step;
        // A straight run clear of the innermost faces at both ends is clear all along: it goes
        // up to a step or two short of them.
        if (step != 0 && clear(at, error)) {
            const double room = ((step > 0 ? innerRight - r : innerLeft + r) - at) / step;
            const int run = int(std::min(std::floor(room) - 2, double(last - k)));
            if (run > 0 && clear(at + step * run, error + run * perStep)) {
                k += run;
                at += step * run;
                error += run * perStep;
                continue;
            }
        }
        // Near the faces: the rows the circle could be in at the next step.
        const int next = k + 1;
        const double height = y + rise[size_t(next)];
        Follow(model, lowRow, height - yError);
        Follow(model, highRow, height + yError);
        if (highRow - lowRow > 1) return Walk::Untold;
        SecondJumpLeg turned{};
        if (highRow != lowRow) {
            // Either side of a base: both rows must do the same, one step.
            SecondJumpLeg other{};
            at += step;
            error += perStep;
            k = next;
            Side side =
                SideAt(model.rows[size_t(std::max(lowRow, 0))], at, r, error, step, k, turned);
            const Side otherSide =
                SideAt(model.rows[size_t(highRow)], at, r, error, step, k, other);
            if (otherSide != side ||
                (side == Side::Turns && (other.x != turned.x || other.step != turned.step))) {
                // The rows part ways: the walk is told for either row the flight may be in,
                // the first time they do.
                if (choice == kNoChoice) return Walk::Untold;
                if (choice == kAskChoice) return Walk::Forks;
                if (choice == 1) {
                    side = otherSide;
                    turned = other;
                }
                choice = kNoChoice;
            }
            if (side == Side::Unknown) return Walk::Untold;
            if (side == Side::Turns) {
                legs.push_back(turned);
                at = turned.x;
                error = turned.error;
            }
            continue;
        }
        // In one row until `end`: the first step there that could touch its faces.
        const int end = RowEnd(model, lowRow, next, last, y, yError);
        const ShaftRow& sides = model.rows[size_t(std::max(lowRow, 0))];
        auto xAt = [&](int j) { return at + step * (j - k); };
        auto errorAt = [&](int j) { return error + (j - k) * perStep; };
        // A wall the circle moves away from only sends it on the way it goes: in a row of
        // walls, only the face ahead can turn it.
        const double rightFace =
            sides.edges || step >= 0 ? double(sides.rightFace) : double(kInfinity);
        const double leftFace =
            sides.edges || step <= 0 ? double(sides.leftFace) : -double(kInfinity);
        auto touches = [&](int j) {
            return xAt(j) + r + errorAt(j) >= rightFace || xAt(j) - r - errorAt(j) <= leftFace;
        };
        // Moving along, the circle nears one face and leaves the other: it touches them from
        // some step on, or at the first step.
        int touch = next;
        if (!touches(next)) {
            int lo = next, hi = end + 1;
            while (lo < hi) {
                const int mid = (lo + hi) / 2;
                touches(mid) ? hi = mid : lo = mid + 1;
            }
            touch = lo;
        }
        if (touch > end) {
            at = xAt(end);
            error = errorAt(end);
            k = end;
            continue;
        }
        at = xAt(touch);
        error = errorAt(touch);
        k = touch;
        const Side side = SideAt(sides, at, r, error, step, k, turned);
        if (side == Side::Unknown) return Walk::Untold;
        if (side == Side::Turns) {
            legs.push_back(turned);
            at = turned.x;
            error = turned.error;
        }
    }
    return std::fabs(at) < kWidest ? Walk::Told : Walk::Untold;
}

float SecondJumpBound::Of(const ShaftModel& model, Vec2 position, int steps, float direction,
                          int fromRow) {
    if (!falls) return kInfinity;
    const int left = maxSteps - steps;  // steps the jump may still take
    if (left < 1 || firstFalling == 0 || firstFalling > left) return -kInfinity;
    const double y0 = position.y;
    // The jumps either way from one point share their rise, so their windows.
    if (!windowsKnown || position.y != windowsY || steps != windowsSteps ||
        fromRow != windowsFromRow)
        FindWindows(model, y0, left, fromRow);
    if (windowsUntold) return kInfinity;
    if (windows.empty()) return -kInfinity;
    const double xStep = double(float(direction * model.airSpeed) * model.step);
    const Walk walk = WalkSides(model, position.x, xStep, y0, lastOfAll, kAskChoice);
    if (walk == Walk::Untold) return kInfinity;
    if (walk == Walk::Told) return BestOfWindows(model, steps);
    float best = -kInfinity;
    for (int choice : {0, 1}) {
        if (WalkSides(model, position.x, xStep, y0, lastOfAll, choice) != Walk::Told)
            return kInfinity;
        best = std::max(best, BestOfWindows(model, steps));
    }
    return best;
}

float SecondJumpBound::BestOfWindows(const ShaftModel& model, int steps) {
    const double perStep = SpacingNear(kWidest);
    float best = -kInfinity;
    for (const Window& window : windows) {
        const ShaftRow& row = model.rows[window.row];
        const double halfWidth = row.platform->size.x * 0.5f;
        const float still = row.platform->centre.x;
        const float* path =
            row.platformSpeed != 0 ? PlatformPath(model, window.row, steps + window.last) : nullptr;
        size_t leg = 0;
        for (int k = window.first; k <= window.last; ++k) {
            while (leg + 1 < legs.size() && legs[leg + 1].from <= k) ++leg;
            const SecondJumpLeg& on = legs[leg];
            const double x = on.x + on.step * (k - on.from);
            const double error = on.error + (k - on.from + 2) * perStep;
            const double off = std::fabs(x - (path ? path[size_t(steps + k)] : still));
            const double margin = halfWidth - std::max(off - error, 0.0) + error;
            best = std::max(best, float(margin) + float(error));
        }
    }
    return best;
}

void SecondJumpBound::FindWindows(const ShaftModel& model, double y0, int left, int fromRow) {
    windowsKnown = true;
    windowsY = float(y0);
    windowsSteps = maxSteps - left;
    windowsFromRow = fromRow;
    windowsUntold = false;
    windows.clear();
    lastOfAll = 0;
    const double r = model.radius;
    // How far the stepped flight can stray from the sums kept here.
    yError = double(left + 8) * SpacingNear(std::fabs(y0) + highest + 64);
    startLowRow = model.RowIndexBelow(float(y0 - yError));
    startHighRow = model.RowIndexBelow(float(y0 + yError));
    for (size_t i = size_t(std::max(fromRow + 1, 0)); i < model.rows.size(); ++i) {
        const ShaftRow& row = model.rows[i];
        if (!row.platform) continue;
        const double top = double(row.platform->centre.y + row.platform->size.y * 0.5f);
        // A landing at step k comes down from at or above the landing height, onto a platform
        // top that the circle reaches. From firstFalling on, the rise only falls.
        const double comeFrom = top - kLandingTolerance + r - yError;
        const double reachTo = top + r + yError;
        if (y0 + peak < comeFrom) continue;  // out of the jump's reach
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
        if (last - first >= kLongestWindow) {
            windowsUntold = true;
            return;
        }
        windows.push_back({i, first, last});
        lastOfAll = std::max(lastOfAll, last);
    }
}

}  // namespace lava::game
