// Coins picked by the character, the screen edges that carry it across, the pickup that does
// nothing and the goal that jumps away when touched.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "floors/gaol_ctrl.h"
#include "floors/jump_item.h"
#include "floors/lr_edge.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/particles.h"
#include "platform/uikit/ui.h"
#include "support/game_fixture.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

class PickupTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();  // the coin icon's place is taken before the first frame
        Game().GameStart();
    }
    // A coin lying on a fresh floor above the run's floors.
    CoinItem& NewCoin() {
        Vec3 at = Game().StartFloorPos() + Vec3{0, 40, 0};
        SceneObject* floor =
            world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
        // Has to be set before InitState, since typing is what puts the coin on the platform.
        Game().nowFloorCoins = 1;
        floor->GetComponent<FloorCtrl>()->InitState(FloorType::StaticFloor, WallType::Revers);
        CoinItem* coin = floor->GetComponentInChildren<CoinItem>();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_NE(coin, nullptr);
        return *coin;
    }
    // Tests compare this with a value read beforehand, so they do not depend on what the purse
    // held at the start.
    int Purse() { return PlayerServers::Init().GetCoinCount(); }
    // A trigger at a place, carrying component T.
    template <class T>
    T& Trigger(const char* name, Vec3 at) {
        SceneObject* o = world.GetScene().CreateObject(name);
        o->SetWorldPosition(at);
        o->AddComponent<CircleCollider>()->SetTrigger(true);
        // Added last, so the component finds its place and its trigger collider already there.
        return *o->AddComponent<T>();
    }
};

TEST_F(PickupTest, PickedCoinPaysAtOnceAndFliesToTheCoinIcon) {
    CoinItem& coin = NewCoin();
    // The coin destroys itself at the end of its flight, after which the reference must not be
    // used; the ref can still be asked whether it lives.
    ObjectRef ref = coin.Object().Ref();
    ASSERT_NE(std::find(Game().actCoins.begin(), Game().actCoins.end(), &coin),
              Game().actCoins.end());
    const int before = Purse();

    coin.OnItemPicked(Player());
    EXPECT_EQ(Purse(), before + 1);
    // A picked coin leaves the list at once, not on arrival, so whatever walks actCoins no longer
    // meets coins in flight.
    EXPECT_EQ(std::find(Game().actCoins.begin(), Game().actCoins.end(), &coin),
              Game().actCoins.end());
    EXPECT_EQ(coin.Object().Parent(), GameTools::Init().flyCoinHolder);
    // Touched again on its way, it pays nothing more.
    coin.OnTriggerEnter(Player().Object());
    EXPECT_EQ(Purse(), before + 1);

    // The flight's end is boxed in from both sides: after 0.55 seconds the coin still lives and is
    // within 1 of the icon, and by 0.65 it is gone.
    world.StepSeconds(0.55f);
    ASSERT_TRUE(ref.Alive());
    EXPECT_LT(Distance(coin.Object().LocalPosition(), MainUIMgr::Instance->uiCoinPos), 1.0f);
    world.StepSeconds(0.1f);
    EXPECT_FALSE(ref.Alive()) << "gone once it has arrived";
}

// Where the player sees it: at the end of its flight the coin is drawn over the HUD's coin icon,
// also after the camera has climbed.
TEST_F(PickupTest, AFlyingCoinEndsOnTheCoinIconOnScreen) {
    SceneObject* icon =
        world.GetScene().FindPath("Canvas/Front_UI/PlayerProps/CoinHolder/img_coin");
    ASSERT_NE(icon, nullptr);
    // With the camera at 0, a flight aimed at a fixed place in the world would pass too; the climb
    // of 60 is what tells the two apart.
    for (float climbed : {0.0f, 60.0f}) {
        SCOPED_TRACE(climbed);
        GameTools::Init().mainCamHolder->SetWorldPosition({0, climbed, -10});
        CoinItem& coin = NewCoin();
        coin.OnItemPicked(Player());
        // Late enough to be nearly there, yet before the coin is destroyed, as its position is
        // still read below.
        world.StepSeconds(0.58f);
        Engine& engine = world.GetEngine();
        // The coin is drawn by the main camera and the icon by the UI's own view, so their world
        // positions cannot be compared; both are turned into screen places first.
        const Vec2 coinAt =
            Camera::Main(world.GetScene())->WorldToScreen(coin.Object().WorldPosition());
        const Vec2 iconAt = engine.GetUi().View().WorldToScreen(icon->WorldPosition());
        // Two percent of the screen's width, which on a screen 1080 wide is 21.6 pixels.
        EXPECT_LT(Distance(coinAt, iconAt), 0.02f * float(engine.GetScreenSize().width));
    }
}

TEST_F(PickupTest, OnlyTheCharacterPicksACoin) {
    CoinItem& coin = NewCoin();
    const int before = Purse();
    SceneObject* other = world.GetScene().CreateObject("stone");
    // The stone carries the character's tag but is no character, so a check by tag alone would let
    // it pick the coin.
    other->SetTag("Player");
    coin.OnTriggerEnter(*other);
    EXPECT_EQ(Purse(), before);
    // The refused touch must not have used the coin up: the character can still pick it.
    coin.OnTriggerEnter(Player().Object());
    EXPECT_EQ(Purse(), before + 1);
}

TEST_F(PickupTest, CharacterLandingOnACoinPicksIt) {
    CoinItem& coin = NewCoin();
    FloorCtrl& floor = *coin.Object().GetComponentInParent<FloorCtrl>();
    const int before = Purse();
    // No pick is called here; the coin rides on the platform, and the contact has to come from the
    // physics within a quarter of a second. Exactly one coin is paid, however many frames the two
    // overlap.
    world.PlacePlayerOn(floor);
    world.Step(30);
    EXPECT_EQ(Purse(), before + 1);
}

TEST_F(PickupTest, CoinDestroyedInFlightOrUnpickedLeavesNoTrace) {
    CoinItem& flying = NewCoin();
    flying.OnItemPicked(Player());
    world.Step(5);
    world.GetScene().Destroy(&flying.Object());
    CoinItem& lying = NewCoin();
    // Counted after the first coin was picked and so already unlisted; the difference below is the
    // lying coin alone.
    const size_t registered = Game().actCoins.size();
    world.GetScene().Destroy(&lying.Object());
    // Longer than a whole flight, so any step still due for the destroyed coin would have run by
    // now.
    world.StepSeconds(1.0f);
    EXPECT_EQ(Game().actCoins.size(), registered - 1);
}

TEST_F(PickupTest, EdgesOfAFloorPointAcrossTheRow) {
    FloorCtrl& floor = *Game().floors[0];
    for (const char* name : {"Wall_TP/EdgeL", "Wall_TP/EdgeR"}) {
        SceneObject* edge = floor.Object().FindChild(name);
        ASSERT_NE(edge, nullptr) << name;
        EXPECT_EQ(edge->Tag(), "Edge");
        LREdge* marker = edge->GetComponent<LREdge>();
        ASSERT_NE(marker, nullptr);
        ASSERT_NE(marker->targetTPtrans, nullptr);
        // The target has to belong to the same floor, or the character would be carried to another
        // row.
        EXPECT_TRUE(marker->targetTPtrans->IsDescendantOf(floor.Object()));
        float edgeX = edge->WorldPosition().x;
        float targetX = marker->targetTPtrans->WorldPosition().x;
        // Opposite signs give a negative product: an edge at -8 with its target at 6 gives -48.
        // The next check wants the target nearer the middle than the edge, so that an arriving
        // character does not stand in the opposite edge.
        EXPECT_LT(edgeX * targetX, 0) << "the target lies on the other side";
        EXPECT_LT(std::abs(targetX), std::abs(edgeX));
    }
}

TEST_F(PickupTest, CharacterRunningIntoAnEdgeComesInFromTheOtherSide) {
    Vec3 at = Game().StartFloorPos() + Vec3{0, 60, 0};
    SceneObject* made = world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
    FloorCtrl& floor = *made->GetComponent<FloorCtrl>();
    floor.InitState(FloorType::StaticFloor, WallType::TP);
    // The widened platform, 30 across, reaches past the visible edges, so the character runs into
    // an edge instead of falling off before it.
    floor.ToLong(false);
    world.PlacePlayerOn(floor);
    bool wrapped = false;
    float x = Player().Object().WorldPosition().x;
    for (int i = 0; i < 4 * 120 && !wrapped; ++i) {
        world.Step();
        float now = Player().Object().WorldPosition().x;
        // Only a teleport moves it more than 10 units in one frame; running would need 1200 units
        // a second. As x is updated before the loop ends, it holds the place of arrival.
        wrapped = std::abs(now - x) > 10;
        x = now;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LT(std::abs(x), 7.3846154f) << "it comes in on the screen";
}

TEST_F(PickupTest, AJumpItemTouchedByTheCharacterChangesNothing) {
    Vec3 at = Player().Object().WorldPosition();
    SceneObject* o = world.GetScene().CreateObject("jump");
    o->SetWorldPosition(at);
    o->AddComponent<CircleCollider>()->SetTrigger(true);
    Particles* sparkle = o->AddComponent<Particles>();
    JumpItem* item = o->AddComponent<JumpItem>();
    // The item finds the particles on its own object when it is added, which is why they are added
    // before it.
    EXPECT_EQ(item->ptc, sparkle);
    const int purse = Purse();
    const int score = Game().playerScroe;
    const int jumps = Player().NextJumps();

    item->OnTriggerEnter(Player().Object());
    EXPECT_EQ(Purse(), purse);
    EXPECT_EQ(Game().playerScroe, score);
    EXPECT_EQ(Player().NextJumps(), jumps);
    // No frame has run since the place was read, so exact equality holds unless the touch itself
    // moved the character.
    EXPECT_EQ(Player().Object().WorldPosition(), at);
    world.Step();
    EXPECT_TRUE(o->ActiveInHierarchy()) << "it is not used up";
}

TEST_F(PickupTest, AGoalJumpsAlongTheLineYZeroWhenTheCharacterTouchesItAndOnlyThen) {
    // Made off the line on purpose: only the goal's first frame can bring y and z from 3 and 2 to
    // 0.
    GaolCtrl& goal = Trigger<GaolCtrl>("goal", {1, 3, 2});
    SceneObject& o = goal.Object();
    Step();
    Vec3 start = o.WorldPosition();
    EXPECT_GE(start.x, -6.5f);
    EXPECT_LE(start.x, 6.5f);
    EXPECT_EQ(start.y, 0);
    EXPECT_EQ(start.z, 0);

    SceneObject* stone = world.GetScene().CreateObject("stone");
    stone->SetTag("player");
    goal.OnTriggerEnter(*stone);
    EXPECT_EQ(o.WorldPosition(), start) << "only a character moves it";

    // The character put on the goal touches it through the physics, as in play.
    world.PlacePlayerAt(start);
    // Stops at the first move, because a goal that still touched the character later could jump
    // again.
    for (int i = 0; i < 10 && o.WorldPosition() == start; ++i) Step();
    Vec3 touched = o.WorldPosition();
    EXPECT_NE(touched.x, start.x);
    EXPECT_GE(touched.x, -6.5f);
    // The range after a touch ends at 4.7, short of the 6.5 allowed at the start.
    EXPECT_LE(touched.x, 4.7f);
    EXPECT_EQ(touched.y, 0);
    EXPECT_EQ(touched.z, 0);
}

TEST_F(PickupTest, AGoalsDrawsReachBothEndsOfTheirRanges) {
    struct Case {
        uint32_t raw;
        float startX, touchedX;
    };
    // A raw 0 draws the low end and the largest raw value the high end. Both ranges begin at -6.5,
    // so with raw 0 the touched goal lands where it already was.
    for (const Case& c : {Case{0, -6.5f, -6.5f}, Case{UINT32_MAX, 6.5f, 4.7f}}) {
        world.GetEngine().GetRandom().SetRawSourceForTest([raw = c.raw] { return raw; });
        GaolCtrl& goal = Trigger<GaolCtrl>("goal", {0, 3, 0});
        // Called by hand, so the pinned draws are checked without running a frame.
        goal.OnFirstFrame();
        EXPECT_FLOAT_EQ(goal.Object().WorldPosition().x, c.startX) << c.raw;
        goal.OnTriggerEnter(Player().Object());
        EXPECT_FLOAT_EQ(goal.Object().WorldPosition().x, c.touchedX) << c.raw;
        world.GetScene().DestroyNow(&goal.Object());
    }
    // The pinned source is taken off again, so that it does not outlast the cases.
    world.GetEngine().GetRandom().SetRawSourceForTest({});
}

}  // namespace
}  // namespace lava::game
