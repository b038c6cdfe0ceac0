// One floor: typing, moving platforms, clouds, the landing check and its first landing, the
// widening and the coins scattered on it, on the real scene with the real character.
#include <gtest/gtest.h>

#include <algorithm>

#include "floors/coin_item.h"
#include "platform/anim/anim_clip.h"
#include "platform/anim/clip_player.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "support/game_fixture.h"
#include "support/game_tools.h"

namespace lava::game {
namespace {

// Gives the local x of the coins lying directly under the floor's coin holder, sorted so that two
// equal places end up side by side and adjacent_find can spot them. With no coins the list is
// empty.
std::vector<float> CoinXs(const FloorCtrl& floor) {
    std::vector<float> xs;
    for (CoinItem* coin : floor.CoinItemHolder()->GetComponentsInChildren<CoinItem>(true))
        if (coin->Object().Parent() == floor.CoinItemHolder())
            xs.push_back(coin->Object().LocalPosition().x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

class FloorTest : public GameFixture {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a scene that
        // did not load.
        ASSERT_TRUE(world.Loaded());
        Game().GameStart();
    }
    // A fresh floor one row above the run's floors, typed as asked.
    FloorCtrl& NewFloor(FloorType type, WallType wall = WallType::Revers) {
        // Rows are 5 apart and the offset counts two past the floors made so far: with 5 made, the
        // new floor lies 5 * 7 = 35 above the start floor.
        Vec3 at = Game().StartFloorPos() + Vec3{0, 5.0f * float(Game().NowFloorNum() + 2), 0};
        SceneObject* made =
            world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
        FloorCtrl& floor = *made->GetComponent<FloorCtrl>();
        // Typing happens before any frame runs. The floor is not entered in Game().floors here; a
        // test that needs it listed has to push it itself.
        floor.InitState(type, wall);
        return floor;
    }
    // Drops the character onto a floor's platform and runs frames until it stands there.
    void LandOn(FloorCtrl& floor) {
        world.PlacePlayerOn(floor);
        // Waits at most 120 frames, one second of play, for both signs of a finished landing: the
        // floor reports the character and the character may jump again.
        for (int i = 0; i < 120 && !(floor.IsPlayerOn() && Player().CanJump()); ++i) world.Step();
        ASSERT_TRUE(floor.IsPlayerOn());
    }
};

TEST_F(FloorTest, TypingASecondTimeChangesNothing) {
    FloorCtrl& floor = NewFloor(FloorType::StaticFloor, WallType::TP);
    // The place is noted as well as the type, because a second typing that chose a new place would
    // otherwise go unseen.
    float x = floor.Platform()->LocalPosition().x;
    floor.InitState(FloorType::Cloud, WallType::Revers);
    EXPECT_EQ(floor.floorType, FloorType::StaticFloor);
    EXPECT_EQ(floor.wallType, WallType::TP);
    EXPECT_FLOAT_EQ(floor.Platform()->LocalPosition().x, x);
    // The wall objects are checked besides the fields: a second call could leave wallType alone
    // and still switch the walls shown.
    EXPECT_FALSE(floor.Object().FindChild("Wall_Revers")->ActiveSelf());
    EXPECT_TRUE(floor.Object().FindChild("Wall_TP")->ActiveSelf());
}

TEST_F(FloorTest, WallSetNoneShowsNoWallsAndUntypedFloorsNeverReport) {
    FloorCtrl& bare = NewFloor(FloorType::StaticFloor, WallType::None);
    EXPECT_FALSE(bare.Object().FindChild("Wall_Revers")->ActiveSelf());
    EXPECT_FALSE(bare.Object().FindChild("Wall_TP")->ActiveSelf());

    Vec3 at = Game().StartFloorPos() + Vec3{0, 100, 0};
    // Instantiated by hand because NewFloor would type it. At 100 above the start it is well clear
    // of the run's own floors.
    SceneObject* untyped =
        world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
    world.PlacePlayerAt(at + Vec3{0, 1, 0});
    world.Step(30);
    EXPECT_FALSE(untyped->GetComponent<FloorCtrl>()->IsPlayerOn());
    EXPECT_EQ(Game().PlayerJumpFloors(), 0);
}

TEST_F(FloorTest, MovingPlatformSlidesAndTurnsAtTheBounds) {
    FloorCtrl& floor = NewFloor(FloorType::MoveFloor);
    const float start = floor.Platform()->LocalPosition().x;
    // The comparison is exact, so the start has to be an entry of randXPox itself and not merely a
    // value near one.
    EXPECT_NE(std::find(floor.randXPox.begin(), floor.randXPox.end(), start), floor.randXPox.end());
    EXPECT_FLOAT_EQ(std::abs(floor.nowMovSpeed), 2.2f);
    float lowest = start, highest = start;
    bool turnedRight = false, turnedLeft = false;
    float speed = floor.nowMovSpeed;
    // Six seconds at 2.2 a second is 13.2 units of travel. Bound to bound is 5.2, so even the
    // worst start reaches both turns within 10.4.
    for (int i = 0; i < 6 * 120; ++i) {
        world.Step();
        float x = floor.Platform()->WorldPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // A changed speed means the platform has just turned, and the new sign tells which way:
        // positive after the left bound, negative after the right one.
        if (floor.nowMovSpeed != speed) (floor.nowMovSpeed > 0 ? turnedRight : turnedLeft) = true;
        speed = floor.nowMovSpeed;
    }
    EXPECT_TRUE(turnedRight);
    EXPECT_TRUE(turnedLeft);
    // The platform turns only once it is past a bound, so it may overshoot by one frame's travel:
    // 2.2 / 120 = 0.0183, plus a little for rounding. It may thus reach about 2.6184 on either
    // side, while the strict checks below demand that 2.6 is really crossed.
    const float oneStep = 2.2f / 120.0f + 1e-4f;
    EXPECT_GE(lowest, -2.6f - oneStep);
    EXPECT_LT(lowest, -2.6f);
    EXPECT_LE(highest, 2.6f + oneStep);
    EXPECT_GT(highest, 2.6f);

    floor.ToLong(false);
    // Read after the widening, so a shift made by ToLong itself would not count. Still sliding,
    // the platform would cover 0.55 units in the 30 frames that follow.
    float x = floor.Platform()->WorldPosition().x;
    world.Step(30);
    EXPECT_FLOAT_EQ(floor.Platform()->WorldPosition().x, x) << "a long floor stands still";
}

TEST_F(FloorTest, CloudSwitchesOnAndOffOnlyOnChange) {
    FloorCtrl& floor = NewFloor(FloorType::Cloud);
    SceneObject* cloud = floor.Object().FindChild("cloud");
    EXPECT_TRUE(cloud->ActiveSelf());
    EXPECT_FALSE(floor.Platform()->ActiveSelf());
    EXPECT_TRUE(floor.isCloudOn);
    ClipPlayer* clips = cloud->GetComponent<ClipPlayer>();

    floor.ActiveCloud(true);
    // Typing shows the cloud without playing a clip, and asking for on while it is on must not
    // start one either, so there is still no current clip.
    EXPECT_EQ(clips->CurrentClip(), nullptr) << "already on";
    floor.ActiveCloud(false);
    EXPECT_FALSE(floor.isCloudOn);
    EXPECT_EQ(clips->CurrentClip()->name, "cloud_off");
    // The clip needs some time on it first; without these frames a restarted clip and an untouched
    // one would both stand at 0.
    world.Step(10);
    floor.ActiveCloud(false);
    EXPECT_GT(clips->Time(), 0) << "asking for off again does not restart the clip";
    floor.ActiveCloud(true);
    EXPECT_TRUE(floor.isCloudOn);
    EXPECT_EQ(clips->CurrentClip()->name, "cloud_on");
    // No frame has run since the cloud was switched on, so its collider has to be usable at once
    // and not only when the clip ends.
    EXPECT_TRUE(cloud->GetComponent<BoxCollider>()->IsActiveAndEnabled());
}

TEST_F(FloorTest, FirstLandingReportsWidensAndShowsTheGround) {
    FloorCtrl& floor = *Game().floors[0];
    LandOn(floor);
    EXPECT_EQ(Game().PlayerJumpFloors(), 1);
    EXPECT_EQ(Game().comboNum, 1);
    EXPECT_TRUE(floor.isLong);
    BoxCollider* platform = floor.Platform()->GetComponent<BoxCollider>();
    // The collider has its full width as soon as the landing is seen, while the picture is given
    // another 0.45 seconds below to reach the same 30.
    EXPECT_EQ(platform->Size(), (Vec2{30, 0.71f}));
    SceneObject* ground = floor.Object().FindChild("ground");
    EXPECT_TRUE(ground->ActiveSelf());
    const ScreenSize screen = world.GetEngine().GetScreenSize();
    // The orthographic size is half the visible height. At 1080 x 1920 and a size of 13.128205 the
    // view is 2 * 13.128205 * 0.5625 = 14.77 wide.
    const float viewWidth =
        2 * Game().mainCam->OrthographicSize() * float(screen.width) / float(screen.height);
    const Vec2 groundSize = ground->GetComponent<Sprite>()->Size();
    EXPECT_GE(groundSize.x, viewWidth) << "no dark sides beside the ground";
    EXPECT_EQ(groundSize.y, 16);
    world.StepSeconds(0.45f);
    Sprite* picture = floor.Platform()->FindChild("spr_floor")->GetComponent<Sprite>();
    EXPECT_EQ(picture->Size(), (Vec2{30, 1.05f}));
}

TEST_F(FloorTest, LandingAgainOnAReachedFloorBreaksTheCombo) {
    FloorCtrl& floor = *Game().floors[0];
    LandOn(floor);
    ASSERT_EQ(Game().comboNum, 1);
    struct Case {
        int combo, after;
    };
    // The second case starts from 0 to show that a broken combo stops there and never goes
    // negative.
    for (Case c : {Case{5, 0}, Case{0, 0}}) {
        Game().comboNum = c.combo;
        world.PlacePlayerAt(floor.Platform()->WorldPosition() + Vec3{0, 2.5f, 0});
        world.Step(2);
        // The floor must have let go of the character first, or LandOn would return at once and no
        // second landing would take place.
        ASSERT_FALSE(floor.IsPlayerOn());
        LandOn(floor);
        EXPECT_EQ(Game().comboNum, c.after);
        EXPECT_EQ(Game().PlayerJumpFloors(), 1) << "no second climb";
    }
}

TEST_F(FloorTest, TheLandingCheckFindsTheCharacterExactlyWhereTheBoxQueryDoes) {
    // The character is swept across the check's box from the side, then down through it from
    // above, a hundredth at a time; at every step the floor's answer is the physics' own.
    FloorCtrl& floor = NewFloor(FloorType::StaticFloor);
    Body& body = *Player().Rb2d();
    const uint32_t playerLayer = world.GetScene().LayerMask({"Player"});
    Vec2 centre, size;
    floor.LandingCheck(centre, size);
    // Each sweep covers 1.99 units in 200 steps. From the side it starts 1 outside the box's left
    // edge and ends 0.99 inside it; from above it runs from 1.2 over the centre to 0.79 under it.
    const Vec2 fromSide{-size.x / 2 - 1, 0.2f}, fromAbove{0, 1.2f};
    int found = 0, missed = 0;
    for (const auto& [from, by] :
         {std::pair{fromSide, Vec2{0.01f, 0}}, std::pair{fromAbove, Vec2{0, -0.01f}}}) {
        for (int i = 0; i < 200; ++i) {
            // The box is read anew: the first landing widens the platform.
            floor.LandingCheck(centre, size);
            const Vec2 at = centre + from + by * float(i);
            world.PlacePlayerAt({at.x, at.y, 0});
            // Without this the fall speed would build up from step to step and carry the character
            // off the place under test.
            body.SetVelocity({0, 0});
            Step();
            // Read again after the frame, so that the query uses the box as a landing in this very
            // frame may have left it.
            floor.LandingCheck(centre, size);
            const bool inBox =
                world.GetEngine().GetPhysics().ColliderInBox(centre, size, playerLayer) != nullptr;
            EXPECT_EQ(floor.IsPlayerOn(), inBox) << "step " << i << " from " << from.x;
            ++(inBox ? found : missed);
        }
    }
    // Both outcomes must occur; otherwise the comparison above would also hold for a sweep that
    // never met the box, or never left it.
    EXPECT_GT(found, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(FloorTest, CloudPassIsCreditedWhateverTheCharacterDoesInTheSameFrame) {
    Game().cloudOnBottom = 1;
    Game().isFloorOnCloud = true;
    LandOn(*Game().floors[0]);
    // One climb for the landing and one for the cloud passed; with the flag down the same landing
    // counts 1. The flag is used up by it.
    EXPECT_EQ(Game().PlayerJumpFloors(), 2);
    EXPECT_FALSE(Game().isFloorOnCloud);
}

TEST_F(FloorTest, FirstLandingScattersCoinsByTheCoinLevel) {
    struct Case {
        int level;
        size_t scattered;
    };
    // From level 1 up, the scattered coins are one fewer than the level, so level 4 gives 3. The
    // coin riding on the platform is not among them, as CoinXs looks only in the holder.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        FloorCtrl& floor = NewFloor(FloorType::StaticFloor);
        const float platformX = floor.Platform()->LocalPosition().x;
        // With the character home below y 0 the climb makes no floor, so the scatter reads the
        // level set here.
        Game().nowFloorCoins = c.level;
        Game().comboNum = 0;
        // Calls the landing directly, with no physics and no frame, so the coins have to be there
        // when the call returns.
        floor.SetIsPlayerOn(true);
        std::vector<float> xs = CoinXs(floor);
        EXPECT_EQ(xs.size(), c.scattered);
        EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end()) << "distinct places";
        for (float x : xs) {
            EXPECT_GE(std::abs(x - platformX), 2.0f) << x;
            EXPECT_NE(std::find(floor.coinRandXPox.begin(), floor.coinRandXPox.end(), x),
                      floor.coinRandXPox.end());
        }
    }
}

TEST_F(FloorTest, FloorWithTheItemCarriesNoCoin) {
    Game().water->SetLocalPosition({0, -4, 10});
    // A level that does give coins, so that the missing coin below is owed to the item and not to
    // the level.
    Game().nowFloorCoins = 3;
    FloorCtrl& withItem = NewFloor(FloorType::StaticFloor);
    EXPECT_NE(withItem.Platform()->FindChild("DashItem"), nullptr);
    EXPECT_TRUE(withItem.Platform()->GetComponentsInChildren<CoinItem>(true).empty());
    // Typed under the same conditions as the first floor. Order matters: the first one takes the
    // item, and this one gets the coin in its place.
    FloorCtrl& withCoin = NewFloor(FloorType::StaticFloor);
    EXPECT_EQ(withCoin.Platform()->FindChild("DashItem"), nullptr) << "cooling down";
    auto coins = withCoin.Platform()->GetComponentsInChildren<CoinItem>(true);
    ASSERT_EQ(coins.size(), 1u) << "one coin rides on the platform";
    EXPECT_FLOAT_EQ(coins[0]->Object().WorldPosition().x, withCoin.Platform()->WorldPosition().x);
}

TEST_F(FloorTest, DestroyedFloorsAndCoinsLeaveTheControllerLists) {
    Game().nowFloorCoins = 1;
    FloorCtrl& floor = NewFloor(FloorType::StaticFloor);
    // NewFloor does not list the floor, so it is listed by hand before the sizes are taken.
    Game().floors.push_back(&floor);
    const size_t floors = Game().floors.size();
    const size_t coins = Game().actCoins.size();
    ASSERT_GE(coins, 1u);
    world.GetScene().Destroy(&floor.Object());
    world.Step();
    EXPECT_EQ(Game().floors.size(), floors - 1);
    // Only the floor was destroyed; its coin goes with it and has to leave the coin list as well.
    EXPECT_EQ(Game().actCoins.size(), coins - 1);
}

}  // namespace
}  // namespace lava::game
