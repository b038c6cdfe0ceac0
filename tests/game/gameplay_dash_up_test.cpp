// A dash-up on the real scene: the item picked by the character, ten floors flown, the lava
// frozen meanwhile, ten combo ticks, and the floors below the landing floor dropped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/game_settings.h"
#include "floors/dash_up_item.h"
#include "platform/render/camera.h"
#include "support/game_fixture.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// Lands the character on floor 0, then types a floor above it while an item may be given.
DashUpItem& ItemAboveStart(GameWorld& world) {
    GameCtrl& game = world.Game();
    FloorCtrl& first = *game.floors[0];
    world.PlacePlayerOn(first);
    // Half a second at most; the loop ends as soon as the floor reports the character.
    for (int i = 0; i < 60 && !first.IsPlayerOn(); ++i) world.Step();
    world.StepSeconds(0.5f);  // the climb's push-down is over
    // The water has to be placed before the floor is typed, as typing decides whether the floor
    // gets an item. Its speed is set to 0 so that it does not creep up during the test.
    game.water->SetLocalPosition({0, -4, 10});
    game.nowWaterSpeed = 0;
    Vec3 at = game.StartFloorPos() + Vec3{0, 5.0f * float(game.NowFloorNum()), 0};
    SceneObject* made = world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
    made->GetComponent<FloorCtrl>()->InitState(FloorType::StaticFloor, WallType::Revers);
    DashUpItem* item = made->GetComponentInChildren<DashUpItem>();
    EXPECT_NE(item, nullptr);
    return *item;
}

class DashUpTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
        Game().GameStart();
    }
    // The full name is needed: inside the class, a plain ItemAboveStart would find this member,
    // which takes no world. The free function exists for tests that build their own world.
    DashUpItem& ItemAboveStart() { return lava::game::ItemAboveStart(world); }
};

TEST_F(DashUpTest, FlightClimbsTenFloorsTicksTheComboAndDropsTheFloorsBelow) {
    DashUpItem& item = ItemAboveStart();
    ObjectRef itemRef = item.Object().Ref();
    const int climbed = Game().PlayerJumpFloors();
    const int score = Game().playerScroe;
    const int made = Game().NowFloorNum();
    // Starting from 0 fixes the score expected below, as each tick pays by the combo it has
    // reached.
    Game().comboNum = 0;

    item.OnItemPicked(Player());
    item.OnItemPicked(Player());  // a second touch changes nothing
    EXPECT_TRUE(Game().itemlavaDowning);
    const float lava = Game().LavaHeight();
    world.StepSeconds(0.6f);
    EXPECT_FALSE(itemRef.Alive()) << "the item goes while the flight goes on";
    EXPECT_FLOAT_EQ(Game().LavaHeight(), lava) << "frozen before the climb begins";

    world.StepSeconds(0.5f);  // the climb has begun
    // All ten climbs are counted together once the rise begins, not one by one as the floors go
    // by.
    EXPECT_EQ(Game().PlayerJumpFloors(), climbed + 10);
    EXPECT_EQ(Game().NowFloorNum(), made + 11);
    EXPECT_LT(Game().LavaHeight(), lava) << "pushed far down";

    world.StepSeconds(2.2f);
    EXPECT_FALSE(Game().itemlavaDowning) << "landed";
    // The combo rises by one a tick and stops at 8. Ten ticks from 0 therefore pay 36 for 1 to 8,
    // then 8 twice more, which makes 52.
    EXPECT_EQ(Game().comboNum, 8);
    EXPECT_EQ(Game().playerScroe - score, 52) << "1 + 2 + ... + 8 + 8 + 8";
    EXPECT_FLOAT_EQ(Game().mainCam->OrthographicSize(), Game().defaultCamSize);
    // Only the landing floor and those above it are left.
    const float landedY = Player().Object().WorldPosition().y;
    // Rows are 5 apart, so a floor left one row below the landing floor would fall outside this
    // limit.
    for (FloorCtrl* floor : Game().floors)
        EXPECT_GT(floor->Object().WorldPosition().y, landedY - 5);
    EXPECT_EQ(Game().PlayerJumpFloors(), climbed + 10) << "the landing counts no climb";
}

// With reduced motion the camera never leaves its holder through a whole flight, and its zoom
// reaches less far from its rest than with motion.
TEST(DashUpMotionTest, ReducedMotionLeavesTheCameraUnshakenAndZoomsLess) {
    // Indexed by the flag: entry 0 holds the full-motion reach and entry 1 the reduced one.
    float reach[2] = {0, 0};
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // A fresh world for each pass, so the second flight does not start from the camera, combo
        // or floors the first one left.
        GameWorld world;
        ASSERT_TRUE(world.Loaded());
        world.Step();
        GameSettings::Init().SetReduceMotion(reduced);
        world.Game().GameStart();
        ItemAboveStart(world).OnItemPicked(world.Player());
        const Camera& camera = *world.Game().mainCam;
        bool shaken = false;
        // Four seconds cover the whole flight, landing included, so a shake at any point of it is
        // caught.
        for (int frame = 0; frame < 4 * kHeadlessFrameRate; ++frame) {
            world.Step();
            const Vec3 at = camera.Object().LocalPosition();
            shaken = shaken || at.x != 0 || at.y != 0;
            // Keeps the farthest distance from the resting size in either direction, zooming out
            // or in.
            reach[reduced] = std::max(
                reach[reduced], std::fabs(camera.OrthographicSize() - world.Game().defaultCamSize));
        }
        // Checked both ways: the full-motion pass has to shake, which proves that the reading
        // above can see a shake at all.
        EXPECT_EQ(shaken, !reduced);
    }
    EXPECT_LT(reach[1], reach[0]);
    EXPECT_GT(reach[1], 0) << "softer, not gone";
}

TEST_F(DashUpTest, AnItemTouchedAfterGameOverStartsNoFlight) {
    DashUpItem& item = ItemAboveStart();
    // Just above the height that ends the game; the frame that follows notices it and stops the
    // run.
    Game().water->SetLocalPosition({0, Game().GameoverLavaYPos() + 1, 10});
    Step();
    ASSERT_FALSE(Game().isGameRunning);
    const int climbed = Game().PlayerJumpFloors();

    item.OnItemPicked(Player());
    EXPECT_FALSE(Player().IsDashingUp());
    // An accepted pick would have counted its ten climbs about 1.1 seconds in, so by now a flight
    // wrongly begun would show.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Game().itemlavaDowning);
    EXPECT_EQ(Game().PlayerJumpFloors(), climbed);
}

TEST_F(DashUpTest, AFiveSecondPauseMidFlightAddsNothingAndTheFlightEndsAsEver) {
    DashUpItem& item = ItemAboveStart();
    const int score = Game().playerScroe;
    Game().comboNum = 0;
    item.OnItemPicked(Player());
    // In the middle of the climb: the ticker is running and the camera is away from its resting
    // size, so the pause has something to hold still.
    world.StepSeconds(1.5f);
    const int scoreMidFlight = Game().playerScroe;
    const int comboMidFlight = Game().comboNum;
    const Vec3 at = Player().Object().WorldPosition();
    const float size = Game().mainCam->OrthographicSize();

    MainUIMgr::Instance->OnGamePause();
    // Longer than what is left of the flight, so any timer that ignored the pause would have run
    // out and changed a value below.
    world.StepSeconds(5);
    EXPECT_EQ(Game().playerScroe, scoreMidFlight) << "the combo ticker stands too";
    EXPECT_EQ(Game().comboNum, comboMidFlight);
    EXPECT_EQ(Player().Object().WorldPosition(), at);
    EXPECT_FLOAT_EQ(Game().mainCam->OrthographicSize(), size);

    MainUIMgr::Instance->OnGameResume();
    // With the 1.5 seconds before the pause this makes 3.2 seconds of play, enough for the rest of
    // the flight without counting the pause.
    world.StepSeconds(1.7f);
    EXPECT_FALSE(Game().itemlavaDowning) << "landed";
    EXPECT_EQ(Game().comboNum, 8);
    EXPECT_EQ(Game().playerScroe - score, 52) << "every tick came, once";
}

// The run's side of a dash-up called on its own, as the flight calls it: floors made, climbs
// counted and the ticker's score, by the combo it starts from and the cloud flag.
TEST_F(DashUpTest, TheRiseMakesItsFloorsAndTicksTheScoreFromTheComboItFinds) {
    struct Case {
        const char* name;
        int combo;
        bool afterCloud;
        int floorsMade, scoreAdded;
    };
    const Case cases[] = {
        {"from combo 0", 0, false, 11, 52},
        {"from combo 8, after a cloud", 8, true, 12, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().comboNum = c.combo;
        Game().isFloorOnCloud = c.afterCloud;
        // In play the pick raises this flag before the rise; here no item is picked, so it is set
        // by hand.
        Game().itemlavaDowning = true;
        const int made = Game().NowFloorNum();
        const int climbed = Game().PlayerJumpFloors();
        const int score = Game().playerScroe;
        Game().OnPlayerDashUp({0, 50.3f, 0});
        EXPECT_EQ(Game().NowFloorNum() - made, c.floorsMade);
        EXPECT_EQ(Game().PlayerJumpFloors() - climbed, 10) << "ten climbs in either case";
        EXPECT_FALSE(Game().isFloorOnCloud);
        // Two ticks come in the first half second and all ten within 2.1, so the ticker has
        // finished before the next case sets the combo.
        world.StepSeconds(2.1f);
        EXPECT_EQ(Game().playerScroe - score, c.scoreAdded);
        EXPECT_EQ(Game().comboNum, 8);
    }
}

TEST_F(DashUpTest, ASecondRiseReplacesTheTickerOfTheFirst) {
    // At the cap each tick is worth exactly 8, which turns the score into a count of ticks.
    Game().comboNum = 8;
    Game().itemlavaDowning = true;
    const int score = Game().playerScroe;
    Game().OnPlayerDashUp({0, 50.3f, 0});
    world.StepSeconds(0.5f);
    EXPECT_EQ(Game().playerScroe - score, 2 * 8) << "two ticks so far";
    Game().OnPlayerDashUp({0, 50.3f, 0});
    world.StepSeconds(4);
    // Two ticks from the first rise and ten from the second: 12 * 8 = 96. Were both tickers to run
    // on, there would be 20 ticks and 160.
    EXPECT_EQ(Game().playerScroe - score, (2 + 10) * 8)
        << "the first ticker's last eight never come";
}

TEST_F(DashUpTest, TheLandingDropsEveryFloorBelowTheLandingFloor) {
    struct Case {
        const char* name;
        bool onLowest;  // else on a floor that is not listed
        size_t left;
    };
    for (const Case& c :
         {Case{"on the lowest floor", true, 5}, Case{"on a stray floor", false, 0}}) {
        SCOPED_TRACE(c.name);
        // Going home and starting again gives each case its own five floors, since the case before
        // may have dropped them.
        Game().BackHome();
        Game().GameStart();
        Step();
        ASSERT_EQ(Game().floors.size(), 5u);
        // Refs and not pointers, because the floors may be destroyed before they are counted.
        std::vector<ObjectRef> listed;
        for (FloorCtrl* floor : Game().floors) listed.push_back(floor->Object().Ref());
        SceneObject* stray =
            world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), Vec3{0, 200, 0}, Quat{});
        ASSERT_EQ(std::ranges::count(Game().floors, stray->GetComponent<FloorCtrl>()), 0);
        // Nothing lies below the lowest floor, so all five stay. The stray one is in no list and
        // lies above them all, so all five go.
        FloorCtrl* landing = c.onLowest ? Game().floors.front() : stray->GetComponent<FloorCtrl>();
        Game().itemlavaDowning = true;
        Game().OnPlayerDUOver(landing);
        EXPECT_FALSE(Game().itemlavaDowning);
        // The floors are counted only after a frame, so that their destruction has taken effect.
        Step();
        size_t alive = 0;
        for (const ObjectRef& floor : listed) alive += floor.Alive() ? 1 : 0;
        EXPECT_EQ(alive, c.left);
        world.GetScene().Destroy(stray);
        Step();
    }
}

// Half the visible width is 7.3846154 on every screen: 13.128205 at 1080 x 1920.
constexpr float kScreenCamSize = 7.3846154f * 1920 / 1080;

// The parameter is how many seconds the flight runs before it is cut short by the pause and the
// way home.
class DashUpCutShortTest : public DashUpTest, public ::testing::WithParamInterface<float> {};

TEST_P(DashUpCutShortTest, LeavesTheCameraAtTheScreensSizeForTheNextRun) {
    DashUpItem& item = ItemAboveStart();
    item.OnItemPicked(Player());
    world.StepSeconds(GetParam());
    MainUIMgr& ui = *MainUIMgr::Instance;
    ui.OnGamePause();
    world.StepSeconds(0.2f);
    ui.OnBackHome();
    world.StepSeconds(2);
    // Compared with a size worked out in this file rather than with defaultCamSize, which would
    // agree with a wrong size if it had been taken in the middle of a zoom.
    EXPECT_NEAR(Game().mainCam->OrthographicSize(), kScreenCamSize, 1e-4f) << "at home";

    ui.GameStart();
    world.StepSeconds(2);
    // The next run is checked too, since it could start from a size remembered while the cut
    // flight was zooming.
    EXPECT_NEAR(Game().mainCam->OrthographicSize(), kScreenCamSize, 1e-4f) << "in the next run";
    EXPECT_FALSE(Player().IsDashingUp());
}

// While the camera zooms out, and once it has begun to zoom back.
INSTANTIATE_TEST_SUITE_P(Moments, DashUpCutShortTest, ::testing::Values(0.5f, 1.5f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             // Each value needs a name of its own: 0.5 gives ZoomingOut and 1.5
                             // ZoomingBack, so a third moment would need another branch here.
                             return info.param < 1 ? "ZoomingOut" : "ZoomingBack";
                         });

}  // namespace
}  // namespace lava::game
