#include "autoplay/jump_forecast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lava::game {
namespace {

constexpr float kFlightSeconds = 2.5f;
// A second jump is tried every few steps after a cloud: finer gains nothing a player could time.
constexpr int kSecondJumpEvery = 3;
// How far a circle may sink into a platform's top in one step and still be coming down on it.
constexpr float kLandingTolerance = 0.06f;
constexpr float kHighest = std::numeric_limits<float>::max();

// The spacing of floats near v is at most this: no sum near v rounds by more.
double SpacingNear(double v) {
    return (std::fabs(v) + 1) * 0x1p-22;
}

// Measures from the circle's centre to the nearest point of the box, 0 on an axis where the centre
// lies within it, and compares squares to spare the root. Exact touching is no overlap. With
// radius 0.5 and a 2 by 1 box at the origin, a centre at (1.3, 0.8) gives 0.3 on both axes, and
// 0.18 is below 0.25.
bool Overlaps(Vec2 centre, float radius, Vec2 boxCentre, Vec2 boxSize) {
    const float dx = std::max(std::fabs(centre.x - boxCentre.x) - boxSize.x * 0.5f, 0.0f);
    const float dy = std::max(std::fabs(centre.y - boxCentre.y) - boxSize.y * 0.5f, 0.0f);
    return dx * dx + dy * dy < radius * radius;
}

// Whether centre lies in the box grown by reach on every side.
bool Within(Vec2 centre, float reach, Vec2 boxCentre, Vec2 boxSize) {
    return std::fabs(centre.x - boxCentre.x) <= boxSize.x * 0.5f + reach &&
           std::fabs(centre.y - boxCentre.y) <= boxSize.y * 0.5f + reach;
}

// Moves state.row to the highest row at or below the circle, by the rows in between.
void FollowRow(const ShaftModel& model, FlightState& state) {
    const float y = state.position.y;
    // Comparisons with NaN are false, so the loops below would leave a stale row; -1 is also what
    // RowIndexBelow gives for NaN.
    if (std::isnan(y)) {
        state.row = -1;
        return;
    }
    int& i = state.row;
    while (size_t(i + 1) < model.rows.size() && model.rows[size_t(i + 1)].base <= y) ++i;
    while (i >= 0 && model.rows[size_t(i)].base > y) --i;
}

void KeepInside(const ShaftModel& model, FlightState& state) {
    if (model.rows.empty()) return;
    // Below all rows the index is -1, and the lowest row's sides are used.
    const ShaftRow* row = &model.rows[size_t(std::max(state.row, 0))];
    const float r = model.radius;
    // The speed is pointed inwards rather than negated, so a circle still past the face on the
    // next step does not turn back into the wall. Coming out at the other side changes only x and
    // keeps the velocity.
    if (state.position.x + r >= row->rightFace) {
        if (row->edges)
            state.position.x = row->rightTarget;
        else
            state.velocity.x = -std::fabs(state.velocity.x);
    } else if (state.position.x - r <= row->leftFace) {
        if (row->edges)
            state.position.x = row->leftTarget;
        else
            state.velocity.x = std::fabs(state.velocity.x);
    }
}

// A float below v, and above it, by more than any rounding of a sum near v, the rounding to a
// float included.
float Under(double v) {
    return float(v - 4 * SpacingNear(v));
}
float Over(double v) {
    return float(v + 4 * SpacingNear(v));
}

// The x that a platform may reach from where it is, however long it moves: once past a bound
// it turns within a step.
struct Sweep {
    float left, right;
};
Sweep PlatformSweep(const ShaftRow& row, size_t i, float dt, const FlightState& state) {
    const float x = state.platformX[i];
    const float speed = state.platformSpeed[i];
    if (speed == 0) return {x, x};
    const float step = std::fabs(speed * dt);
    return {std::min(x, row.leftBound) - step, std::max(x, row.rightBound) + step};
}

// Sets the quiet box around the circle, which is clear of every row, so that the steps within
// it skip what would find nothing: the box ends short of where any test of a row, a wall or an
// edge could come out otherwise, and at the bases that bound the circle's row. A box the
// circle is level with is passed by on its side, as far as a moving platform could come.
void FindQuiet(const ShaftModel& model, FlightState& state) {
    const double y = state.position.y, x = state.position.x;
    const double r = model.radius;
    const double slack = kRowSlack;
    const int i = state.row;
    const size_t n = model.rows.size();
    double below = i >= 0 ? double(model.rows[size_t(i)].base) : -double(kHighest);
    double above = size_t(i + 1) < n ? double(model.rows[size_t(i + 1)].base) : double(kHighest);
    state.quietLeft = -kHighest;
    state.quietRight = kHighest;
    if (n > 0) {
        const ShaftRow& sides = model.rows[size_t(std::max(i, 0))];
        state.quietLeft = Over(double(sides.leftFace) + r);
        state.quietRight = Under(double(sides.rightFace) - r);
    }
    double left = state.quietLeft, right = state.quietRight;
    // Cuts the box short of a box grown by the circle and the slack; false when the circle is
    // inside it.
    auto pass = [&](double low, double high, double leftX, double rightX) {
        const double under = Under(low - r - slack);
        const double over = Over(high + r + slack);
        if (y < under) {
            above = std::min(above, under);
        } else if (y > over) {
            below = std::max(below, over);
        } else {
            const double toLeft = Under(leftX - r - slack);
            const double toRight = Over(rightX + r + slack);
            if (x < toLeft)
                right = std::min(right, toLeft);
            else if (x > toRight)
                left = std::max(left, toRight);
            else
                return false;
        }
        return true;
    };
    // Cuts the box short of row j's boxes; false when the circle is inside one of them.
    auto meet = [&](size_t j) {
        const ShaftRow& row = model.rows[j];
        const double under = Under(double(row.low) - r - slack);
        const double over = Over(double(row.high) + r + slack);
        if (y < under && y > over) return true;  // a row with nothing to meet
        if (y < under) {
            above = std::min(above, under);
            return true;
        }
        if (y > over) {
            below = std::max(below, over);
            return true;
        }
        if (row.platform) {
            const ShaftBox& box = *row.platform;
            const Sweep sweep = PlatformSweep(row, j, model.step, state);
            const double half = double(box.size.x) * 0.5;
            if (!pass(double(box.centre.y) - double(box.size.y) * 0.5,
                      double(box.centre.y) + double(box.size.y) * 0.5, double(sweep.left) - half,
                      double(sweep.right) + half))
                return false;
        }
        if (!row.cloud) return true;
        const ShaftBox& box = *row.cloud;
        return pass(double(box.centre.y) - double(box.size.y) * 0.5,
                    double(box.centre.y) + double(box.size.y) * 0.5,
                    double(box.centre.x) - double(box.size.x) * 0.5,
                    double(box.centre.x) + double(box.size.x) * 0.5);
    };
    // No box of a row reaches further from its base than the model's reach: going down from
    // the circle's row, and up from the row above, the rows end whose boxes cannot reach the
    // bases that bound the circle's row.
    const double reach = double(model.reach) + r + slack;
    const double floor = below, ceiling = above;
    bool clear = x > left && x < right;
    for (int j = i; clear && j >= 0 && Over(double(model.rows[size_t(j)].base) + reach) > floor;
         --j)
        clear = meet(size_t(j));
    for (size_t j = size_t(i + 1);
         clear && j < n && Under(double(model.rows[j].base) - reach) < ceiling; ++j)
        clear = meet(j);
    if (!clear) below = above;
    state.quietBelow = float(below);
    state.quietAbove = float(above);
    state.quietLeft = float(left);
    state.quietRight = float(right);
}

// Moves a moving platform on to the flight's step.
void CatchUp(const ShaftRow& row, size_t i, float dt, FlightState& state) {
    float& x = state.platformX[i];
    float& speed = state.platformSpeed[i];
    // done refers into platformSteps, so the steps applied are remembered: a platform last moved
    // at step 40 and neared again at step 100 makes 60 moves. At a bound the sign is set, not
    // flipped, so a platform still outside on the next step keeps heading back.
    for (int& done = state.platformSteps[i]; done < state.steps; ++done) {
        x += speed * dt;
        if (x < row.leftBound)
            speed = std::fabs(speed);
        else if (x > row.rightBound)
            speed = -std::fabs(speed);
    }
}

// What the circle, moved from before, meets at the end of its step. Kept out of line, so that
// the quiet steps around it stay small.
[[gnu::noinline]] FlightEvent MeetRows(const ShaftModel& model, FlightState& state, Vec2 before) {
    const float dt = model.step;
    const float r = model.radius;
    FollowRow(model, state);
    KeepInside(model, state);

    // Only rows whose base lies within reach of the circle can hold anything it meets: the
    // rows are sorted by base, and the circle's own row is known, so the first of them is found
    // by going down from the row above the circle.
    const float y = state.position.y;
    const float near = r + kRowSlack + model.reach;
    const float lowest = y - near;
    size_t first = size_t(state.row + 1);
    while (first > 0 && !(model.rows[first - 1].base < lowest)) --first;
    FlightEvent event;
    bool clear = true;
    for (size_t i = first; i < model.rows.size() && model.rows[i].base <= y + near; ++i) {
        const ShaftRow& row = model.rows[i];
        if (y + r + kRowSlack < row.low || y - r - kRowSlack > row.high) continue;
        if (state.platformSpeed[i] != 0) CatchUp(row, i, dt, state);
        if (row.platform) {
            const Vec2 centre{state.platformX[i], row.platform->centre.y};
            const Vec2 size = row.platform->size;
            clear = clear && !Within(state.position, r + kRowSlack, centre, size);
            if (Overlaps(state.position, r, centre, size)) {
                const float top = centre.y + size.y * 0.5f;
                const bool rising = state.velocity.y > 0 && state.position.y > centre.y;
                if (state.velocity.y <= 0 && before.y - r >= top - kLandingTolerance)
                    return {FlightEvent::Kind::Landed, int(i),
                            size.x * 0.5f - std::fabs(state.position.x - centre.x)};
                if (!rising) return {FlightEvent::Kind::Bumped, int(i), 0};
            }
        }
        clear = clear && !(row.cloud && Within(state.position, r + kRowSlack, row.cloud->centre,
                                               row.cloud->size));
        if (row.cloud && event.kind == FlightEvent::Kind::None &&
            Overlaps(state.position, r, row.cloud->centre, row.cloud->size) &&
            !Overlaps(before, r, row.cloud->centre, row.cloud->size))
            event = {FlightEvent::Kind::EnteredCloud, int(i), 0};
    }
    // Once clear of the rows' boxes, a flight is clear of them for a while.
    if (clear) FindQuiet(model, state);
    return event;
}

// One physics step of a flight: a step ending in the quiet band only moves the circle.
inline FlightEvent Step(const ShaftModel& model, FlightState& state) {
    const Vec2 before = state.position;
    const float dt = model.step;
    state.velocity.y += model.gravity * dt;
    state.position = state.position + state.velocity * dt;
    state.time += dt;
    ++state.steps;
    if (state.position.y > state.quietBelow && state.position.y < state.quietAbove &&
        state.position.x > state.quietLeft && state.position.x < state.quietRight)
        return {};
    return MeetRows(model, state, before);
}

// Below which a falling flight can count for nothing more: no landing above fromRow, and no
// cloud above it to try a second jump in. Gravity only speeds a fall, so once a flight is
// falling and below both it stays below them.
struct Floors {
    float landing = kHighest;  // for the circle's bottom, as a landing tests it
    float cloud = kHighest;    // for the circle's centre, as a second jump tests it
    bool falls;

    Floors(const ShaftModel& model, int fromRow, bool clouds)
        : falls(model.gravity * model.step < 0) {
        for (size_t i = size_t(std::max(fromRow + 1, 0)); i < model.rows.size(); ++i) {
            const ShaftRow& row = model.rows[i];
            if (row.platform)
                landing = std::min(landing, row.platform->centre.y + row.platform->size.y * 0.5f -
                                                kLandingTolerance);
            if (row.cloud && clouds) cloud = std::min(cloud, row.base - 1);
        }
        if (!clouds) cloud = kHighest;
    }

    bool Passed(const ShaftModel& model, const FlightState& state) const {
        return falls && state.velocity.y <= 0 && state.position.y - model.radius < landing &&
               state.position.y < cloud;
    }
};

// Flies state to its end and gives its own landing; where it tries second jumps is noted in
// scratch when given.
JumpPlan Fly(const ShaftModel& model, FlightState& state, int fromRow, FlightScratch* scratch,
             size_t& points) {
    const Floors floors(model, fromRow, scratch != nullptr);
    JumpPlan plan;
    std::optional<int> cloudRow;
    int sinceCloud = 0;
    while (state.time < kFlightSeconds) {
        const FlightEvent event = Step(model, state);
        if (event.kind == FlightEvent::Kind::Landed) {
            if (event.row > fromRow && event.margin > plan.margin) {
                plan.margin = event.margin;
                plan.landedRow = event.row;
            }
            break;
        }
        if (event.kind == FlightEvent::Kind::Bumped) break;
        if (event.kind == FlightEvent::Kind::EnteredCloud && scratch && event.row > fromRow)
            cloudRow = event.row;
        if (cloudRow && sinceCloud++ % kSecondJumpEvery == 0 &&
            !(state.position.y < model.rows[size_t(*cloudRow)].base - 1)) {
            if (points == scratch->jumpPoints.size()) {
                scratch->jumpPoints.emplace_back();
                scratch->jumpCloudRows.emplace_back();
            }
            scratch->jumpPoints[points] = state;
            scratch->jumpCloudRows[points] = *cloudRow;
            ++points;
        }
        if (floors.Passed(model, state)) break;
    }
    return plan;
}

// The best of the jump's own landing and its second jumps, as trying them one by one in order
// finds it. Each second jump has a margin it cannot reach: they are tried from the most
// promising on, and once none left could beat the best, or matter to the caller, the rest are
// not flown.
JumpPlan BestSecondJump(const ShaftModel& model, FlightScratch& scratch, size_t points,
                        JumpPlan landing, const PlanNeeds& needs) {
    scratch.bound.Ready(model, kFlightSeconds);
    std::vector<FlightScratch::SecondJump>& jumps = scratch.secondJumps;
    jumps.clear();
    // A second jump whose bound does not beat the jump's own landing, or does not matter to the
    // caller, is never flown.
    for (size_t p = 0; p < points; ++p) {
        const FlightState& at = scratch.jumpPoints[p];
        for (int side = 0; side < 2; ++side) {
            const float bound = scratch.bound.Of(model, at.position, at.steps, side ? 1.0f : -1.0f,
                                                 scratch.jumpCloudRows[p]);
            if (bound <= landing.margin || bound < needs.worthFrom) continue;
            jumps.push_back({bound, int(2 * p) + side});
        }
    }
    // Most plans stop after a few of their most promising second jumps: they are taken from a
    // heap rather than all sorted.
    const auto later = [](const auto& a, const auto& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.order > b.order);
    };
    std::make_heap(jumps.begin(), jumps.end(), later);
    JumpPlan best = landing;
    int bestOrder = int(2 * points);  // the jump's own landing comes after its second jumps
    for (auto end = jumps.end(); end != jumps.begin(); --end) {
        const FlightScratch::SecondJump jump = jumps.front();
        if (jump.bound <= best.margin || jump.bound < needs.worthFrom) break;
        if (best.margin >= needs.enough) break;
        std::pop_heap(jumps.begin(), end, later);
        const size_t p = size_t(jump.order / 2);
        FlightState& again = scratch.levels[1];
        again = scratch.jumpPoints[p];
        again.velocity = {(jump.order % 2 ? 1.0f : -1.0f) * model.airSpeed, model.jumpSpeed};
        size_t none = 0;
        const JumpPlan second = Fly(model, again, scratch.jumpCloudRows[p], nullptr, none);
        if (second.margin > best.margin ||
            (second.margin == best.margin && second.landedRow >= 0 && jump.order < bestOrder)) {
            best = second;
            bestOrder = jump.order;
        }
    }
    return best;
}

}  // namespace

void StartFlight(const ShaftModel& model, Vec2 position, float direction, FlightState& state) {
    state.position = position;
    state.velocity = {direction * model.airSpeed, model.jumpSpeed};
    state.time = 0;
    state.steps = 0;
    state.row = model.RowIndexBelow(position.y);
    state.platformX.clear();
    state.platformSpeed.clear();
    for (const ShaftRow& row : model.rows) {
        state.platformX.push_back(row.platform ? row.platform->centre.x : 0);
        state.platformSpeed.push_back(row.platformSpeed);
    }
    state.platformSteps.assign(model.rows.size(), 0);
    state.quietBelow = state.quietAbove = 0;
}

FlightEvent StepFlight(const ShaftModel& model, FlightState& state) {
    return Step(model, state);
}

JumpPlan PlanJump(const ShaftModel& model, Vec2 position, float direction, int fromRow,
                  bool secondJumps, FlightScratch& scratch, PlanNeeds needs) {
    StartFlight(model, position, direction, scratch.levels[0]);
    size_t points = 0;
    const JumpPlan landing =
        Fly(model, scratch.levels[0], fromRow, secondJumps ? &scratch : nullptr, points);
    if (points == 0) return landing;
    return BestSecondJump(model, scratch, points, landing, needs);
}

}  // namespace lava::game
