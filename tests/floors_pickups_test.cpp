// Coins picked by the character and the screen edges that carry it across.
#include <gtest/gtest.h>

#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "floors/lr_edge.h"
#include "game_fixture.h"
#include "platform/render/camera.h"
#include "platform/uikit/ui.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// Runs coins and floor edges inside a live game world. The fixture starts a round, and the tests
// then act on fresh floors placed well above the run's own, or on the run's first floor. A pickup
// is triggered either by a direct call, which needs no stepping, or by stepping the world until
// the character touches something. Results are read from the purse, the list of registered coins
// and object positions. The purse is compared with a balance read just before the pickup, so its
// starting amount does not matter.
class PickupTest : public GameFixture {
  protected:
    void SetUp() override {
        // A fatal failure here also keeps the test body from running, so no test works on a world
        // that did not load.
        ASSERT_TRUE(world.Loaded());
        Step();  // the coin icon's place is taken before the first frame
        Game().GameStart();
    }
    // A coin lying on a fresh floor above the run's floors.
    CoinItem& NewCoin() {
        Vec3 at = Game().StartFloorPos() + Vec3{0, 40, 0};
        SceneObject* floor =
            world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
        // Set again on every call and before InitState, so a second coin in the same test starts
        // from the same count as the first.
        Game().nowFloorCoins = 1;
        floor->GetComponent<FloorCtrl>()->InitState(FloorType::StaticFloor, WallType::Revers);
        CoinItem* coin = floor->GetComponentInChildren<CoinItem>();
        EXPECT_NE(coin, nullptr);
        return *coin;
    }
    int Purse() { return PlayerServers::Init().GetCoinCount(); }
};

TEST_F(PickupTest, PickedCoinPaysAtOnceAndFliesToTheCoinIcon) {
    CoinItem& coin = NewCoin();
    // Taken while the coin exists. After its flight the coin is destroyed and must not be touched,
    // so only this reference can tell that it is gone.
    ObjectRef ref = coin.Object().Ref();
    ASSERT_NE(std::find(Game().actCoins.begin(), Game().actCoins.end(), &coin),
              Game().actCoins.end());
    const int before = Purse();

    coin.OnItemPicked(Player());
    EXPECT_EQ(Purse(), before + 1);
    EXPECT_EQ(std::find(Game().actCoins.begin(), Game().actCoins.end(), &coin),
              Game().actCoins.end());
    // From here the coin's local position is relative to this holder, which is what makes it
    // comparable with uiCoinPos below.
    EXPECT_EQ(coin.Object().Parent(), GameTools::Init().flyCoinHolder);
    // Touched again on its way, it pays nothing more.
    coin.OnTriggerEnter(Player().Object());
    EXPECT_EQ(Purse(), before + 1);

    // The two waits bracket the arrival: at 0.55 s the coin still exists within one unit of the
    // icon, at 0.65 s it has been removed.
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
    for (float climbed : {0.0f, 60.0f}) {
        SCOPED_TRACE(climbed);
        GameTools::Init().mainCamHolder->SetWorldPosition({0, climbed, -10});
        CoinItem& coin = NewCoin();
        coin.OnItemPicked(Player());
        world.StepSeconds(0.58f);
        Engine& engine = world.GetEngine();
        // Coin and icon are seen through different views, the main camera and the UI's, so they
        // can only be compared as screen points. The tolerance is 2% of the width, 20 pixels on a
        // screen 1000 wide.
        const Vec2 coinAt =
            Camera::Main(world.GetScene())->WorldToScreen(coin.Object().WorldPosition());
        const Vec2 iconAt = engine.GetUi().View().WorldToScreen(icon->WorldPosition());
        EXPECT_LT(Distance(coinAt, iconAt), 0.02f * float(engine.GetScreenSize().width));
    }
}

TEST_F(PickupTest, OnlyTheCharacterPicksACoin) {
    CoinItem& coin = NewCoin();
    const int before = Purse();
    SceneObject* other = world.GetScene().CreateObject("stone");
    // The tag alone must not be enough: this object carries the player's tag but is not the
    // character.
    other->SetTag("Player");
    coin.OnTriggerEnter(*other);
    EXPECT_EQ(Purse(), before);
    coin.OnTriggerEnter(Player().Object());
    EXPECT_EQ(Purse(), before + 1);
}

TEST_F(PickupTest, CharacterLandingOnACoinPicksIt) {
    CoinItem& coin = NewCoin();
    FloorCtrl& floor = *coin.Object().GetComponentInParent<FloorCtrl>();
    const int before = Purse();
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
    // Counted after the second coin has joined the list. The first left it when picked, so
    // destroying the lying coin must lower the count by exactly one.
    const size_t registered = Game().actCoins.size();
    world.GetScene().Destroy(&lying.Object());
    // Longer than a whole flight, so anything left over from the destroyed coin's flight would
    // still run here.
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
        EXPECT_TRUE(marker->targetTPtrans->IsDescendantOf(floor.Object()));
        float edgeX = edge->WorldPosition().x;
        float targetX = marker->targetTPtrans->WorldPosition().x;
        // The product is negative only when the signs differ: 5 and -4 give -20. Zero on either
        // side fails too.
        EXPECT_LT(edgeX * targetX, 0) << "the target lies on the other side";
        EXPECT_LT(std::abs(targetX), std::abs(edgeX));
    }
}

TEST_F(PickupTest, CharacterRunningIntoAnEdgeComesInFromTheOtherSide) {
    Vec3 at = Game().StartFloorPos() + Vec3{0, 60, 0};
    SceneObject* made = world.GetScene().Instantiate(GameTools::Init().floorPfb.get(), at, Quat{});
    FloorCtrl& floor = *made->GetComponent<FloorCtrl>();
    floor.InitState(FloorType::StaticFloor, WallType::TP);
    floor.ToLong(false);
    world.PlacePlayerOn(floor);
    bool wrapped = false;
    float x = Player().Object().WorldPosition().x;
    for (int i = 0; i < 4 * 120 && !wrapped; ++i) {
        world.Step();
        float now = Player().Object().WorldPosition().x;
        // A move of more than 10 units within one step counts as the crossing, not as running. The
        // loop stops there, so x holds the place of arrival, or gives up after 480 steps.
        wrapped = std::abs(now - x) > 10;
        x = now;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_LT(std::abs(x), 7.3846154f) << "it comes in on the screen";
}

}  // namespace
}  // namespace lava::game
