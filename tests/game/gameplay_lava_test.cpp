// The lava and the camera: the rise, the push-down of a climb, the floor clamp, the camera's
// pull-down, the end of a run, the camera following the climb and the lava filling the view.
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "platform/render/tiled_strip.h"
#include "support/game_fixture.h"

namespace lava::game {
namespace {

// Drives the lava and the camera through the game controller: a test sets heights, speeds or flags
// directly, lets frames run with Step or StepSeconds, then reads the positions back. SetUp starts
// a run and holds the character at y 2, because the frame logic checked here rests while the
// character is at or below y 0. Several tests set the lava's speed to 0 so that its rise does not
// blur what they measure. The look test builds a world of its own for each screen shape.
class LavaTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Game().GameStart();
        HoldPlayerAt(2);
    }
    // The character hangs above y 0 between floors, out of the simulation, so nothing lands.
    void HoldPlayerAt(float y) {
        Player().Rb2d()->SetInSimulation(false);
        world.PlacePlayerAt({0, y, 0});
    }
    float Lava() { return Game().LavaHeight(); }
    void SetLava(float h) { Game().water->SetLocalPosition({0, h, 10}); }
    Vec3 CameraLocal() { return Game().mainCam->Object().LocalPosition(); }
};

TEST_F(LavaTest, RisesAtItsSpeedOnlyWhileTheRunGoesOnAboveYZero) {
    world.StepSeconds(1.0f);
    // From -15 at 5.2 units a second the lava reaches -9.8. The tolerance leaves room for one
    // frame's rise, about 0.043 at 120 frames a second.
    EXPECT_NEAR(Lava(), -15 + 5.2f, 0.05f);

    // The acceleration is added to the speed: 5.2 + 0.3 = 5.5 units in the next second.
    Game().nowWaterAcc = 0.3f;
    float from = Lava();
    world.StepSeconds(1.0f);
    EXPECT_NEAR(Lava() - from, 5.5f, 0.05f);

    Game().isGamePaused = true;
    from = Lava();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Lava(), from) << "paused";
    Game().isGamePaused = false;

    // No frame runs between the end of the pause and this move, so `from` still holds the lava's
    // height.
    HoldPlayerAt(0);
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Lava(), from) << "character at y 0";
}

TEST_F(LavaTest, ClimbPushesTheLavaDownAndHoldsItMeanwhile) {
    SetLava(5);
    Game().nowWaterSpeed = 0;
    Game().nowWaterAcc = 0.3f;
    Game().OnWaterDown(2);
    EXPECT_TRUE(Game().WaterDowning());
    world.StepSeconds(0.2f);
    EXPECT_TRUE(Game().WaterDowning());
    world.StepSeconds(0.25f);
    EXPECT_FALSE(Game().WaterDowning());
    // (4 × 0.3 + 5) × 2 = 12.4 down.
    EXPECT_NEAR(Lava(), 5 - 12.4f, 0.05f);
}

TEST_F(LavaTest, ClimbDuringADashUpLeavesTheLavaAlone) {
    SetLava(3);
    Game().itemlavaDowning = true;
    // Must come before any frame runs: the character is not really dashing, so the next step
    // clears the flag set by hand.
    Game().OnWaterDown(1);
    EXPECT_FALSE(Game().WaterDowning());
    world.StepSeconds(0.5f);
    // Not an equality, since the lava may rise again once the flag has been cleared.
    EXPECT_GE(Lava(), 3) << "not pushed down";
}

TEST_F(LavaTest, DashUpEndsWhenTheCharacterFliesNoMoreEvenWithoutALandingFloor) {
    SetLava(3);
    Game().itemlavaDowning = true;
    ASSERT_FALSE(Player().IsDashingUp());
    world.Step();
    EXPECT_FALSE(Game().itemlavaDowning);
    world.StepSeconds(0.5f);
    EXPECT_GT(Lava(), 3) << "the lava rises again";
}

TEST_F(LavaTest, PushBelowTheFloorIsCutOffAtMinusFifteen) {
    SetLava(-12);
    Game().nowWaterSpeed = 0;
    // One floor pushes by about 5, which from -12 would end near -17, below the clamp.
    Game().OnWaterDown(1);
    world.StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(Lava(), -15);
    EXPECT_FALSE(Game().WaterDowning());
}

TEST_F(LavaTest, CameraIsPulledDownWhenTheLavaComesClose) {
    struct Case {
        float lava;
        Vec3 camera;
        float offset;
    };
    // At 9 the pull-down would be 11.5: the camera stays where the previous row left it.
    const Case cases[] = {{0, {0, -2.5f, 0}, 2.5f},
                          {8, {0, -10.5f, 0}, 10.5f},
                          {9, {0, -10.5f, 0}, 11.5f},
                          {-3, {0, 0, 0}, 11.5f}};
    Game().nowWaterSpeed = 0;
    // The rows run in order on one world. The offset is the lava's height plus 2.5, so 8 gives
    // 10.5; at -3 that sum is negative, so the camera goes home while the offset keeps the 11.5 of
    // the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE("lava " + std::to_string(c.lava));
        SetLava(c.lava);
        world.Step();
        EXPECT_NEAR(CameraLocal().y, c.camera.y, 1e-4f);
        EXPECT_NEAR(Game().CamOffsetYPos(), c.offset, 1e-4f);
    }
}

TEST_F(LavaTest, RunEndsWhenTheLavaPassesItsLimitEvenWhilePaused) {
    // The pause also keeps the lava from rising, so each step tests exactly the height set: 16.4
    // is still within the limit, 16.6 is past it.
    Game().isGamePaused = true;
    SetLava(16.4f);
    world.Step();
    EXPECT_TRUE(Game().isGameRunning);
    SetLava(16.6f);
    world.Step();
    EXPECT_FALSE(Game().isGameRunning);
    float h = Lava();
    world.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(Lava(), h) << "the lava stands still once the run is over";
}

// The lava at its highest, on screens from the usual shape to a tall phone's: its body fills the
// view down to the bottom edge and across, shaken or not, so no brick shows below or beside it.
TEST(LavaLookTest, AtItsHighestTheLavaFillsTheViewToTheBottom) {
    constexpr float kShake = 0.8f;
    for (ScreenSize screen :
         {ScreenSize{540, 960}, ScreenSize{1080, 2520}, ScreenSize{600, 1800}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        GameWorld world({.screen = screen});
        ASSERT_TRUE(world.Loaded());
        GameCtrl& game = world.Game();
        game.GameStart();
        world.Player().Rb2d()->SetInSimulation(false);
        world.PlacePlayerAt({0, 2, 0});
        // Just past the limit, so the single step below ends the run and the lava stays at its
        // highest. The character has to be above y 0 for that test to run at all.
        game.water->SetLocalPosition({0, game.GameoverLavaYPos() + 0.1f, 10});
        world.Step();
        ASSERT_FALSE(game.isGameRunning);

        const Camera& camera = *game.mainCam;
        const float halfHeight = camera.OrthographicSize();
        const float halfWidth = halfHeight * float(screen.width) / float(screen.height);
        SceneObject* body = game.water->FindChild("body");
        ASSERT_NE(body, nullptr);
        const TiledStrip& strip = *body->GetComponent<TiledStrip>();
        // The pivot is a fraction of the strip's height, so this product is how far the strip
        // reaches below the body's position.
        const float bottom = body->WorldPosition().y - strip.Size().y * strip.pivot.y;
        EXPECT_LT(bottom, camera.Object().WorldPosition().y - halfHeight - kShake);
        EXPECT_GE(strip.Size().x / 2, halfWidth + kShake);
    }
}

TEST_F(LavaTest, NothingOfTheFrameRunsWhileTheCharacterIsAtOrBelowYZero) {
    HoldPlayerAt(-0.5f);
    // With the character above y 0 this height would end the run, as 16.6 does, and -30 further
    // down would be lifted to -15.
    SetLava(20);
    world.Step();
    EXPECT_TRUE(Game().isGameRunning) << "no game-over test";
    EXPECT_EQ(CameraLocal(), (Vec3{0, 0, 0})) << "no pull-down";
    SetLava(-30);
    world.Step();
    EXPECT_FLOAT_EQ(Lava(), -30) << "no clamp";
}

TEST_F(LavaTest, CameraHolderFollowsTheClimbInHeightOnly) {
    Game().CamUp(12);
    world.StepSeconds(0.3f);
    float half = Game().mainCamHolder->WorldPosition().y;
    // Out-quad at half time has covered 1 - 0.5² = 0.75 of the way, so about 9 of the 12 units.
    EXPECT_GT(half, 6) << "out-quad: more than half the way at half the time";
    EXPECT_LT(half, 12);
    world.StepSeconds(0.35f);
    EXPECT_EQ(Game().mainCamHolder->WorldPosition(), (Vec3{0, 12, -10}));
}

TEST_F(LavaTest, ShakeEndsWithTheCameraBackOnItsHolder) {
    Game().CamShake(0.5f, 0.8f, 4);
    world.StepSeconds(0.25f);
    Vec3 during = CameraLocal();
    EXPECT_LE(std::abs(during.x), 0.8f + 1e-4f);
    // 0.55 s in all, just past the 0.5 s shake, so no remainder of the last offset may be left.
    world.StepSeconds(0.3f);
    EXPECT_EQ(CameraLocal(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace lava::game
