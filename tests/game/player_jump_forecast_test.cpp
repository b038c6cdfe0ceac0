// The autoplay player's forecast on shafts laid out by hand: flights reuse their storage from
// plan to plan without it showing in a plan, a moving platform meets a flight where it has moved
// to by then, even when it started far from the flight, and the planner, which flies only the
// second jumps that could beat its best, plans as flying every one of them would; a second jump
// is bounded even where the rows either side of a base would turn it apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "autoplay/jump_forecast.h"

namespace lava::game {
namespace {

constexpr float kPlatformHeight = 0.7f;
constexpr float kPlatformWidth = 2.5f;

ShaftRow Row(float base, float platformX, float speed = 0) {
    ShaftRow row;
    row.base = base;
    row.platform = ShaftBox{{platformX, base}, {kPlatformWidth, kPlatformHeight}};
    row.platformSpeed = speed;
    row.leftBound = -2.6f;
    row.rightBound = 2.6f;
    row.leftFace = -4;
    row.rightFace = 4;
    return row;
}

ShaftRow CloudRow(float base) {
    ShaftRow row = Row(base, 0);
    row.platform.reset();
    row.cloud = ShaftBox{{0, base + 0.2f}, {14.4f, 1.2f}};
    return row;
}

// The real shaft's wall faces and jump targets at a row, with or without its edge pieces.
void SetWalls(ShaftRow& row, bool edges) {
    row.edges = edges;
    row.leftFace = edges ? -7.7f : -6.85f;
    row.rightFace = -row.leftFace;
    row.leftTarget = 7.1f;
    row.rightTarget = -7.1f;
}

ShaftModel Shaft(std::vector<ShaftRow> rows) {
    ShaftModel model;
    model.rows = std::move(rows);
    model.rows.front().platform->size.x = 30;  // the scene floor spans the shaft
    MeasureRows(model);
    return model;
}

TEST(JumpForecastTest, AReusedPlanPlansAsAFreshOneAfterOtherShafts) {
    const std::vector<ShaftModel> shafts = {
        Shaft({Row(0, 0), Row(3.5f, 1.73f)}),
        Shaft(
            {Row(0, 0), Row(3.5f, -2.6f, 2), Row(7, 2.6f, -2), Row(10.5f, 0, 2), Row(14, -0.86f)}),
        Shaft({Row(0, 0), CloudRow(3.5f), CloudRow(7), Row(10.5f, 0.86f), Row(14, -1.73f)}),
    };
    const float starts[] = {-2.6f, -0.86f, 0, 1.73f};
    FlightScratch reused;
    int landed = 0;
    // Large shafts before small ones and back, so that what a longer flight left behind would
    // show in the next plan.
    for (size_t s : {1, 0, 2, 1, 0, 2}) {
        const ShaftModel& shaft = shafts[s];
        for (float x : starts) {
            for (float direction : {-1.0f, 1.0f}) {
                const Vec2 at{x, kPlatformHeight / 2 + shaft.radius};
                FlightScratch fresh;
                const JumpPlan expected = PlanJump(shaft, at, direction, 0, true, fresh);
                const JumpPlan got = PlanJump(shaft, at, direction, 0, true, reused);
                EXPECT_EQ(got.margin, expected.margin) << "shaft " << s << " from " << x;
                EXPECT_EQ(got.landedRow, expected.landedRow) << "shaft " << s << " from " << x;
                if (expected.landedRow > 0) ++landed;
            }
        }
    }
    EXPECT_GT(landed, 0) << "some jumps land, so the plans compared are not all empty";
}

TEST(JumpForecastTest, TheRowFollowedStepByStepIsTheRowBelowTheCircle) {
    // Up through several rows and down again, bounced by walls, never landing.
    ShaftModel shaft = Shaft({Row(0, 0), CloudRow(2), Row(3.5f, 0), CloudRow(5), Row(7, 0)});
    for (ShaftRow& row : shaft.rows) row.platform.reset();
    MeasureRows(shaft);
    shaft.jumpSpeed = 14;
    int changes = 0;
    for (float direction : {-1.0f, 1.0f}) {
        FlightState state;
        StartFlight(shaft, {0, 0.5f}, direction, state);
        for (int step = 0; step < 400; ++step) {
            const int before = state.row;
            StepFlight(shaft, state);
            ASSERT_EQ(state.row, shaft.RowIndexBelow(state.position.y)) << "step " << step;
            if (state.row != before) ++changes;
        }
    }
    EXPECT_GE(changes, 8) << "the circle rose through the rows and fell back";
}

TEST(JumpForecastTest, AMovingPlatformMeetsTheFlightWhereItHasMovedTo) {
    // The circle drops straight down onto row 1, whose platform starts well to the side and
    // moves under it while the circle is still high above, beyond the reach of the row.
    struct Case {
        float startX, speed;
    };
    for (const Case c : {Case{-2.5f, 2}, Case{2.5f, -2}, Case{-2.6f, 3}}) {
        ShaftModel shaft = Shaft({Row(0, 0), Row(3.5f, c.startX, c.speed), Row(14, 0)});
        shaft.rows[1].leftBound = -10;
        shaft.rows[1].rightBound = 10;
        shaft.jumpSpeed = 0;
        FlightScratch flights;
        const JumpPlan plan = PlanJump(shaft, {0, 9}, 0, 0, false, flights);
        ASSERT_EQ(plan.landedRow, 1) << "from " << c.startX;
        const float movedTo = c.startX + c.speed * shaft.step * float(flights.levels[0].steps);
        EXPECT_NEAR(plan.margin, kPlatformWidth / 2 - std::fabs(movedTo), 1e-3f)
            << "from " << c.startX;
    }
}

// Shafts as a run lays them out: floors five apart, platforms four wide, still or moving, rows
// of clouds, walls and edges; the character's own gravity, jump and air speed.
ShaftModel RunShaft(unsigned seed) {
    std::mt19937 pick(seed);
    ShaftModel model;
    model.gravity = -49.05f;
    model.jumpSpeed = 25;
    model.airSpeed = 7.02f;
    float base = -1.1f + float(pick() % 200) * 5;
    for (int i = 0; i < 8; ++i, base += 5) {
        ShaftRow row;
        row.base = base;
        const bool cloud = i > 0 && pick() % 3 == 0;
        if (cloud) {
            row.cloud = ShaftBox{{0, base + 0.2f}, {14.4f, 1.2f}};
        } else {
            const float xs[] = {-2.6f, -0.86f, 0.86f, 2.6f, -1.73f, 1.73f};
            row.platform = ShaftBox{{xs[pick() % 6], base}, {i == 0 ? 30.0f : 4.0f, 0.71f}};
            if (i > 0 && pick() % 3 == 0) {
                row.platformSpeed = pick() % 2 ? 2.5f : -2.5f;
                row.leftBound = -2.6f;
                row.rightBound = 2.6f;
            }
        }
        SetWalls(row, cloud || pick() % 2 == 0);
        model.rows.push_back(row);
    }
    MeasureRows(model);
    return model;
}

// The plan of a jump as flying every second jump in turn finds it.
JumpPlan EveryFlight(const ShaftModel& model, FlightState& state, int fromRow, bool secondJumps) {
    JumpPlan plan;
    std::optional<int> cloudRow;
    int sinceCloud = 0;
    while (state.time < 2.5f) {
        const FlightEvent event = StepFlight(model, state);
        if (event.kind == FlightEvent::Kind::Landed) {
            if (event.row > fromRow && event.margin > plan.margin) plan = {event.margin, event.row};
            break;
        }
        if (event.kind == FlightEvent::Kind::Bumped) break;
        if (event.kind == FlightEvent::Kind::EnteredCloud && secondJumps && event.row > fromRow)
            cloudRow = event.row;
        if (!cloudRow || sinceCloud++ % 3 != 0) continue;
        if (state.position.y < model.rows[size_t(*cloudRow)].base - 1) continue;
        for (float direction : {-1.0f, 1.0f}) {
            FlightState again = state;
            again.velocity = {direction * model.airSpeed, model.jumpSpeed};
            const JumpPlan second = EveryFlight(model, again, *cloudRow, false);
            if (second.margin > plan.margin) plan = second;
        }
    }
    return plan;
}

struct Jump {
    unsigned shaft;
    Vec2 at;
    float direction;
    int fromRow;
};

// From every floor of each shaft, standing at the platform's edges and middle, and from the air
// above a floor, as a second jump is made.
std::vector<Jump> RunJumps(unsigned shafts) {
    std::vector<Jump> jumps;
    for (unsigned s = 0; s < shafts; ++s) {
        const ShaftModel model = RunShaft(s);
        for (int i = 0; i + 2 < int(model.rows.size()); ++i) {
            const ShaftRow& row = model.rows[size_t(i)];
            const float stand = row.base + 0.355f + model.radius;
            std::vector<Vec2> starts;
            if (row.platform) {
                const float x = row.platform->centre.x;
                for (float dx : {-1.5f, 0.0f, 1.5f}) starts.push_back({x + dx, stand});
            }
            for (float x : {-5.0f, 0.3f, 4.2f}) starts.push_back({x, stand + 2.7f});
            for (Vec2 at : starts)
                for (float direction : {-1.0f, 1.0f}) jumps.push_back({s, at, direction, i});
        }
    }
    return jumps;
}

bool SamePlan(const JumpPlan& a, const JumpPlan& b) {
    return std::memcmp(&a.margin, &b.margin, sizeof a.margin) == 0 && a.landedRow == b.landedRow;
}

TEST(JumpForecastTest, PlansAsFlyingEverySecondJumpWould) {
    FlightScratch scratch;
    int secondJumpPlans = 0;
    for (const Jump& jump : RunJumps(40)) {
        const ShaftModel model = RunShaft(jump.shaft);
        FlightState state;
        StartFlight(model, jump.at, jump.direction, state);
        const JumpPlan expected = EveryFlight(model, state, jump.fromRow, true);
        const JumpPlan got = PlanJump(model, jump.at, jump.direction, jump.fromRow, true, scratch);
        EXPECT_TRUE(SamePlan(got, expected))
            << "shaft " << jump.shaft << " from " << jump.at.x << ", " << jump.at.y << ": "
            << got.margin << " on " << got.landedRow << " against " << expected.margin << " on "
            << expected.landedRow;
        StartFlight(model, jump.at, jump.direction, state);
        if (!SamePlan(expected, EveryFlight(model, state, jump.fromRow, false))) ++secondJumpPlans;
    }
    EXPECT_GT(secondJumpPlans, 50) << "second jumps decide many of the plans compared";
}

TEST(JumpForecastTest, AStepInsideTheQuietBandMovesAsAFullStepWould) {
    int quiet = 0, events = 0;
    for (const Jump& jump : RunJumps(20)) {
        const ShaftModel model = RunShaft(jump.shaft);
        FlightState fast, full;
        StartFlight(model, jump.at, jump.direction, fast);
        StartFlight(model, jump.at, jump.direction, full);
        while (fast.time < 2.5f) {
            const bool inside =
                fast.position.y > fast.quietBelow && fast.position.y < fast.quietAbove &&
                fast.position.x > fast.quietLeft && fast.position.x < fast.quietRight;
            full.quietBelow = full.quietAbove = 0;  // every step tests every row
            const FlightEvent a = StepFlight(model, fast);
            const FlightEvent b = StepFlight(model, full);
            ASSERT_EQ(a.kind, b.kind) << "shaft " << jump.shaft << " step " << fast.steps;
            ASSERT_EQ(a.row, b.row);
            ASSERT_EQ(fast.position, full.position) << "shaft " << jump.shaft;
            ASSERT_EQ(fast.velocity, full.velocity);
            ASSERT_EQ(fast.row, full.row);
            quiet += inside;
            if (a.kind != FlightEvent::Kind::None) ++events;
        }
    }
    EXPECT_GT(quiet, 10000) << "most steps are quiet";
    EXPECT_GT(events, 500);
}

TEST(JumpForecastTest, APlanMeetsWhatItsCallerNeeds) {
    FlightScratch scratch;
    int checked = 0;
    for (const Jump& jump : RunJumps(12)) {
        const ShaftModel model = RunShaft(jump.shaft);
        const JumpPlan full = PlanJump(model, jump.at, jump.direction, jump.fromRow, true, scratch);
        if (full.landedRow < 0) continue;
        ++checked;
        for (float bar : {0.2f, 0.9f, full.margin, std::nextafter(full.margin, 10.0f)}) {
            const JumpPlan worth = PlanJump(model, jump.at, jump.direction, jump.fromRow, true,
                                            scratch, {.worthFrom = bar});
            if (full.margin >= bar)
                EXPECT_TRUE(SamePlan(worth, full)) << "at " << bar;
            else
                EXPECT_LT(worth.margin, bar);
            const JumpPlan enough = PlanJump(model, jump.at, jump.direction, jump.fromRow, true,
                                             scratch, {.worthFrom = bar, .enough = bar});
            EXPECT_EQ(enough.margin >= bar, full.margin >= bar) << "at " << bar;
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(JumpForecastTest, NoSecondJumpLandsAsWellAsItsBound) {
    SecondJumpBound bound;
    int landed = 0, bounded = 0;
    for (const Jump& jump : RunJumps(40)) {
        const ShaftModel model = RunShaft(jump.shaft);
        bound.Ready(model, 2.5f);
        FlightState state;
        StartFlight(model, jump.at, jump.direction, state);
        // Along the jump, a second jump every few steps, as after a cloud.
        for (int step = 0; step < 120 && state.time < 2.5f; ++step) {
            StepFlight(model, state);
            if (step % 7 != 0) continue;
            for (float direction : {-1.0f, 1.0f}) {
                FlightState again = state;
                again.velocity = {direction * model.airSpeed, model.jumpSpeed};
                const JumpPlan flown = EveryFlight(model, again, jump.fromRow, false);
                const float most =
                    bound.Of(model, state.position, state.steps, direction, jump.fromRow);
                if (flown.landedRow >= 0) {
                    ++landed;
                    EXPECT_GT(most, flown.margin) << "shaft " << jump.shaft << " step " << step;
                }
                if (std::isfinite(most)) ++bounded;
            }
        }
    }
    EXPECT_GT(landed, 200);
    EXPECT_GT(bounded, 1000) << "most second jumps are bounded";
}

TEST(JumpForecastTest, AJumpBetweenRowsThatTurnItApartIsStillBounded) {
    // High up, where heights round coarsely, jumps beyond a wall's face but inside an edge's rise
    // out of a row of edges into a row of walls: for a step or more they may be in either row,
    // and the two turn them apart.
    SecondJumpBound bound;
    int landed = 0;
    for (float low : {600.0f, 1000.0f}) {
        ShaftModel model;
        model.gravity = -49.05f;
        model.jumpSpeed = 25;
        model.airSpeed = 7.02f;
        for (int i = 0; i < 6; ++i) {
            ShaftRow row;
            row.base = low + 5 * float(i);
            row.platform = ShaftBox{{i % 2 ? 1.73f : -2.6f, row.base}, {4, 0.71f}};
            SetWalls(row, i % 2 == 0);
            model.rows.push_back(row);
        }
        MeasureRows(model);
        bound.Ready(model, 2.5f);
        for (float x : {-6.4f, -6.6f, -6.9f, 6.4f, 6.6f, 6.9f}) {
            for (float below : {0.3f, 0.7f, 1.2f, 2.0f}) {
                for (float direction : {-1.0f, 1.0f}) {
                    const Vec2 at{x, low + 5 - below};
                    FlightState state;
                    StartFlight(model, at, direction, state);
                    const JumpPlan flown = EveryFlight(model, state, 0, false);
                    const float most = bound.Of(model, at, 0, direction, 0);
                    EXPECT_TRUE(std::isfinite(most)) << "from " << x << ", " << at.y;
                    if (flown.landedRow < 0) continue;
                    ++landed;
                    EXPECT_GT(most, flown.margin) << "from " << x << ", " << at.y;
                }
            }
        }
    }
    EXPECT_GT(landed, 20);
}

}  // namespace
}  // namespace lava::game
