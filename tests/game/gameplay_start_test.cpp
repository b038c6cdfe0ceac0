// The game controller at start-up and at the start and end of a run, on the real scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "platform/render/camera.h"
#include "platform/render/tiled_strip.h"
#include "support/game_fixture.h"

namespace lava::game {
namespace {

// Checks what the game controller sets up once the scene is loaded, what GameStart builds on top
// of it and what BackHome takes away again. The first two tests build their own worlds to vary the
// screen, while the others work on the fixture's world. Floors exist only between GameStart and
// BackHome, so the tests that look at floors start a run first. The last tests follow the tutorial
// step, which the controller holds in a field and also keeps in the settings store under a key for
// each control mode.
int CountCoins(const SceneObject& root) {
    return int(root.GetComponentsInChildren<CoinItem>(true).size());
}

TEST(GameStartUp, CameraHalfHeightFollowsTheScreenShape) {
    struct Case {
        ScreenSize screen;
        float halfHeight;
    };
    // The view's half width is the same on every row and the half height follows from it:
    // 7.3846154 × 2340 / 1080 = 16, and 7.3846154 × 1920 / 1080 = 13.128205.
    const Case cases[] = {
        {{1080, 1920}, 13.128205f},
        {{1440, 2560}, 13.128205f},
        {{1080, 2340}, 16.0f},
        {{540, 960}, 13.128205f},
    };
    for (const Case& c : cases) {
        GameWorld world({.screen = c.screen});
        ASSERT_TRUE(world.Loaded());
        GameCtrl& game = world.Game();
        SCOPED_TRACE(std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height));
        EXPECT_NEAR(game.mainCam->OrthographicSize(), c.halfHeight, 1e-4f);
        EXPECT_NEAR(game.defaultCamSize, c.halfHeight, 1e-4f);
        EXPECT_NEAR(game.mainCam->View().HalfWidth(), 7.3846154f, 1e-4f);
    }
}

TEST(GameStartUp, ScreenWithoutAreaKeepsTheSceneCameraSize) {
    // Without an area the height to width ratio is 0 / 0, which would turn the camera size into
    // NaN; the finite check below catches that.
    GameWorld world({.screen = {0, 0}});
    ASSERT_TRUE(world.Loaded());
    GameCtrl& game = world.Game();
    EXPECT_TRUE(std::isfinite(game.mainCam->OrthographicSize()));
    EXPECT_GT(game.mainCam->OrthographicSize(), 0);
    EXPECT_FLOAT_EQ(game.defaultCamSize, game.mainCam->OrthographicSize());
}

class GameStartTest : public GameFixture {};

TEST_F(GameStartTest, HomeStateWaitsOnFloor1WithTheLavaScrolling) {
    ASSERT_TRUE(world.Loaded());
    GameCtrl& game = Game();
    EXPECT_EQ(GameCtrl::Instance, &game);
    EXPECT_EQ(world.GetEngine().TargetFrameRate(), 120);
    EXPECT_FALSE(game.isGameRunning);
    EXPECT_TRUE(game.floors.empty());
    EXPECT_EQ(game.mainCamHolder->WorldPosition(), (Vec3{0, 0, -10}));
    EXPECT_EQ(game.water->LocalPosition(), (Vec3{0, -15, 10}));
    // Local z 10 comes out as world z 0 because the camera holder's frame stands at z -10.
    EXPECT_FLOAT_EQ(game.water->WorldPosition().z, 0);
    EXPECT_EQ(game.waterWave->SortingOrder(), 20);
    EXPECT_FLOAT_EQ(game.FirstFloor()->WorldPosition().x, 0);
    // The first generated floor stands one row of 5 units above Floor1.
    EXPECT_EQ(game.StartFloorPos(), (game.FirstFloor()->WorldPosition() + Vec3{0, 5, 0}));
    // The flying coins' holder frame is the world frame while the holder is home.
    SceneObject* flying = game.mainCamHolder->FindChild("FlyingCoinHolder");
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->WorldPosition(), (Vec3{0, 0, 0}));

    world.StepSeconds(1.0f);
    EXPECT_NEAR(game.waterWave->TextureOffset().x, 0.5f, 0.02f) << "one tile every 2 s";
    world.StepSeconds(2.0f);
    // After 3 s the offset is 1.5, not 0.5: it keeps growing past a whole tile instead of jumping
    // back to 0.
    EXPECT_NEAR(game.waterWave->TextureOffset().x, 1.5f, 0.02f) << "loops carry on from the end";

    // The character rests on Floor1 at or below y 0, so nothing of the lava moves.
    EXPECT_LE(Player().Object().WorldPosition().y, 0);
    EXPECT_FALSE(game.CanLavaGoUp());
    EXPECT_EQ(game.water->LocalPosition(), (Vec3{0, -15, 10}));
}

TEST_F(GameStartTest, GameStartMakesFiveStaticFloorsWithReversingWalls) {
    GameCtrl& game = Game();
    game.GameStart();
    EXPECT_TRUE(game.isGameRunning);
    EXPECT_FALSE(game.isGamePaused);
    // At -1 no cloud is pending, so a later floor gets its cloud by chance and not by countdown.
    EXPECT_EQ(game.nextCloudNum, -1);
    // Floors are numbered from 0, so after five of them this is also the index of the next one to
    // be made.
    EXPECT_EQ(game.NowFloorNum(), 5);
    EXPECT_FLOAT_EQ(game.nowWaterSpeed, 5.2f);
    ASSERT_EQ(game.floors.size(), 5u);
    for (size_t i = 0; i < game.floors.size(); ++i) {
        FloorCtrl& floor = *game.floors[i];
        SCOPED_TRACE("floor " + std::to_string(i));
        // Floor 0 stands 5 units above Floor1 and floor 4 stands 25 above it.
        EXPECT_EQ(floor.Object().WorldPosition(),
                  (game.FirstFloor()->WorldPosition() + Vec3{0, 5.0f * float(i + 1), 0}));
        EXPECT_EQ(floor.floorType, FloorType::StaticFloor);
        EXPECT_EQ(floor.wallType, WallType::Revers);
        // Each floor object carries both walls and the cloud; its types decide which of them are
        // active, so the unused ones are checked as well.
        EXPECT_TRUE(floor.Object().FindChild("Wall_Revers")->ActiveSelf());
        EXPECT_FALSE(floor.Object().FindChild("Wall_TP")->ActiveSelf());
        EXPECT_FALSE(floor.Object().FindChild("cloud")->ActiveSelf());
        EXPECT_TRUE(floor.Platform()->ActiveSelf());
        EXPECT_EQ(CountCoins(floor.Object()), 0);
        EXPECT_EQ(floor.Platform()->FindChild("DashItem"), nullptr);
    }
    // A fresh device starts the tutorial of its control mode.
    EXPECT_EQ(game.introStep, 1);
    EXPECT_EQ(game.GetIntroed(), 1);
}

TEST_F(GameStartTest, FinishedTutorialStaysFinishedAtTheNextStart) {
    GameCtrl& game = Game();
    // GameStart moves the step from 0 to 1, but must not set a finished tutorial back to 1.
    game.SetIntroStep(3);
    game.GameStart();
    EXPECT_EQ(game.introStep, 3);
    EXPECT_EQ(game.GetIntroed(), 3);
}

TEST_F(GameStartTest, BackHomeClearsTheRunAndPutsEverythingHome) {
    GameCtrl& game = Game();
    game.GameStart();
    // The climb has to be reported from above y 0, otherwise it would make no floor and leave the
    // camera where it is.
    world.PlacePlayerAt({0, 30, 0});
    game.OnPlayerUpFloor(1);
    game.water->SetLocalPosition({0, 3, 10});
    world.StepSeconds(0.7f);
    ASSERT_GT(game.mainCamHolder->WorldPosition().y, 0);

    // References are kept instead of the floor pointers, because the floors are gone after
    // BackHome and only a reference can still be asked whether its object lives.
    std::vector<ObjectRef> floors;
    for (FloorCtrl* floor : game.floors) floors.push_back(floor->Object().Ref());
    // Going home mid-climb, in the middle of a dash-up: nothing of the run may carry on.
    game.CamUp(40);
    game.OnWaterDown(1);
    game.CamDistens(2, 10);
    game.itemlavaDowning = true;
    game.BackHome();
    // Long enough for the camera move and the push-down to finish if BackHome had left them
    // running: the holder would then stand at 40 instead of 0.
    world.StepSeconds(0.7f);
    EXPECT_FALSE(game.itemlavaDowning);
    EXPECT_FALSE(game.WaterDowning());
    EXPECT_FLOAT_EQ(game.mainCam->OrthographicSize(), game.defaultCamSize);
    for (const ObjectRef& floor : floors) EXPECT_FALSE(floor.Alive());
    EXPECT_TRUE(game.floors.empty());
    EXPECT_FALSE(game.isGameRunning);
    EXPECT_EQ(game.playerScroe, 0);
    EXPECT_EQ(game.comboNum, 0);
    EXPECT_EQ(game.PlayerJumpFloors(), 0);
    EXPECT_EQ(game.nextCloudNum, -1);
    EXPECT_EQ(game.mainCamHolder->WorldPosition(), (Vec3{0, 0, -10}));
    EXPECT_EQ(game.mainCam->Object().LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(game.water->LocalPosition(), (Vec3{0, -15, 10}));
}

TEST_F(GameStartTest, TutorialStepIsKeptPerControlMode) {
    GameCtrl& game = Game();
    SettingsStore& store = world.GetEngine().GetSettings();
    PlayerServers::Init().SetCtrlMode(CtrlMode::Slide);
    // The saved mode alone does not change the controller's step; this call loads the step kept
    // for the mode now set, so it has to follow SetCtrlMode.
    game.ChangeCtrlMode();
    game.SetIntroStep(2);
    EXPECT_EQ(store.GetInt("SlideCtrlintro", -1), 2);
    EXPECT_FALSE(store.HasKey("TapCtrlintro"));

    PlayerServers::Init().SetCtrlMode(CtrlMode::Button);
    game.ChangeCtrlMode();
    EXPECT_EQ(game.introStep, 0) << "the other mode has not been taught yet";
    // Starting a run takes the untaught mode from 0 to 1 and writes only that mode's key, so the
    // slide step stays at 2.
    game.GameStart();
    EXPECT_EQ(store.GetInt("TapCtrlintro", -1), 1);
    EXPECT_EQ(store.GetInt("SlideCtrlintro", -1), 2);

    PlayerServers::Init().SetCtrlMode(CtrlMode::Slide);
    game.ChangeCtrlMode();
    // The 2 comes back from the store, since the field held the button mode's 1 just before.
    EXPECT_EQ(game.introStep, 2);
}

}  // namespace
}  // namespace lava::game
