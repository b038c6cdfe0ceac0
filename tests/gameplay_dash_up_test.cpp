// A dash-up on the real scene: the item picked by the character, ten floors flown, the lava
// frozen meanwhile, ten combo ticks, and the floors below the landing floor dropped.
#include <gtest/gtest.h>

#include "floors/dash_up_item.h"
#include "game_fixture.h"
#include "platform/render/camera.h"
#include "support/game_tools.h"

namespace lava::game {
namespace {

class DashUpTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
        Game().GameStart();
    }
    // Lands the character on floor 0, then types a floor above it while an item may be given.
    DashUpItem& ItemAboveStart() {
        FloorCtrl& first = *Game().floors[0];
        world.PlacePlayerOn(first);
        for (int i = 0; i < 60 && !first.IsPlayerOn(); ++i) Step();
        world.StepSeconds(0.5f);  // the climb's push-down is over
        Game().water->SetLocalPosition({0, -4, 10});
        Game().nowWaterSpeed = 0;
        Vec3 at = Game().StartFloorPos() + Vec3{0, 5.0f * float(Game().NowFloorNum()), 0};
        SceneObject* made =
            world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
        made->GetComponent<FloorCtrl>()->InitState(FloorType::StaticFloor, WallType::Revers);
        DashUpItem* item = made->GetComponentInChildren<DashUpItem>();
        EXPECT_NE(item, nullptr);
        return *item;
    }
};

TEST_F(DashUpTest, FlightClimbsTenFloorsTicksTheComboAndDropsTheFloorsBelow) {
    DashUpItem& item = ItemAboveStart();
    // The item is destroyed during the flight, so only this reference may be asked about it later.
    ObjectRef itemRef = item.Object().Ref();
    const int climbed = Game().PlayerJumpFloors();
    const int score = Game().playerScroe;
    const int made = Game().NowFloorNum();
    // The landing in the helper raised the combo; from 0 the ten ticks give the sum checked below.
    Game().comboNum = 0;

    item.OnItemPicked(Player());
    // If the second touch counted, the climbs and the score below would come out too high.
    item.OnItemPicked(Player());  // a second touch changes nothing
    EXPECT_TRUE(Game().itemlavaDowning);
    // Noted right after the pick: the lava must hold this height at 0.6 seconds and lie below it
    // at 1.1, when the climb has pushed it down.
    const float lava = Game().LavaHeight();
    world.StepSeconds(0.6f);
    EXPECT_FALSE(itemRef.Alive()) << "the item goes while the flight goes on";
    EXPECT_FLOAT_EQ(Game().LavaHeight(), lava) << "frozen before the climb begins";

    world.StepSeconds(0.5f);  // the climb has begun
    // All ten climbs are counted as the rise begins, not one by one as the character passes the
    // floors.
    EXPECT_EQ(Game().PlayerJumpFloors(), climbed + 10);
    EXPECT_EQ(Game().NowFloorNum(), made + 11);
    EXPECT_LT(Game().LavaHeight(), lava) << "pushed far down";

    world.StepSeconds(2.2f);
    EXPECT_FALSE(Game().itemlavaDowning) << "landed";
    EXPECT_EQ(Game().comboNum, 8);
    // Each of the ten ticks raises the combo up to its limit of 8 and adds it to the score: 1 to 8
    // make 36, and two more ticks at 8 make 52.
    EXPECT_EQ(Game().playerScroe - score, 52) << "1 + 2 + ... + 8 + 8 + 8";
    EXPECT_FLOAT_EQ(Game().mainCam->OrthographicSize(), Game().defaultCamSize);
    // Only the landing floor and those above it are left.
    const float landedY = Player().Object().WorldPosition().y;
    // Rows are 5 apart, so the floor under the character passes and the next one down would not.
    for (FloorCtrl* floor : Game().floors)
        EXPECT_GT(floor->Object().WorldPosition().y, landedY - 5);
    EXPECT_EQ(Game().PlayerJumpFloors(), climbed + 10) << "the landing counts no climb";
}

TEST_F(DashUpTest, AnItemTouchedAfterGameOverStartsNoFlight) {
    DashUpItem& item = ItemAboveStart();
    // One unit above the height at which the run is lost, so the next frame ends the game while
    // the item still exists.
    Game().water->SetLocalPosition({0, Game().GameoverLavaYPos() + 1, 10});
    Step();
    ASSERT_FALSE(Game().isGameRunning);
    const int climbed = Game().PlayerJumpFloors();

    item.OnItemPicked(Player());
    EXPECT_FALSE(Player().IsDashingUp());
    // Past the moment when a flight would have begun its climb, which is seen at 1.1 seconds
    // above, so a late start would show too.
    world.StepSeconds(1.5f);
    EXPECT_FALSE(Game().itemlavaDowning);
    EXPECT_EQ(Game().PlayerJumpFloors(), climbed);
}

}  // namespace
}  // namespace lava::game
