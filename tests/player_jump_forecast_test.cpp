// The autoplay player's forecast on shafts laid out by hand: flights reuse their storage from
// plan to plan without it showing in a plan, and a moving platform meets a flight where it has
// moved to by then, even when it started far from the flight.
#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
}  // namespace lava::game
