// The floor stream, score and combo: bands by floor index, the cloud draw, combo and score of a
// climb, the best score saved the moment it is beaten, and the floors dropped below.
#include <gtest/gtest.h>

#include <set>

#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "platform/core/random.h"
#include "support/game_fixture.h"

namespace lava::game {
namespace {

int CountCoins(const SceneObject& root) {
    return int(root.GetComponentsInChildren<CoinItem>(true).size());
}

class FloorStreamTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Game().GameStart();
    }
    // A climb reported while the character stands far above every floor (no frame runs between).
    void ClimbFromHigh(int num = 1) {
        world.PlacePlayerAt({0, 5000, 0});
        Game().OnPlayerUpFloor(num);
    }
    struct Made {
        FloorType type;
        WallType wall;
        int coinsOnPlatform;
        int levelAfter;
    };
    // Climbs until floor `last` has been made, noting every floor as it is made.
    std::vector<Made> MakeFloorsUpTo(int last) {
        std::vector<Made> made(5, {FloorType::StaticFloor, WallType::Revers, 0, 0});
        while (Game().NowFloorNum() <= last) {
            ClimbFromHigh();
            FloorCtrl& floor = *Game().floors.back();
            made.push_back({floor.floorType, floor.wallType, CountCoins(floor.Object()),
                            Game().nowFloorCoins});
        }
        return made;
    }
};

TEST_F(FloorStreamTest, BandsTypeWallAndCoinLevelByFloorIndex) {
    const std::vector<Made> made = MakeFloorsUpTo(95);
    struct Band {
        int from, to;
        std::set<FloorType> types;
        std::set<WallType> walls;
        int level;  // -1: left as it was
    };
    using F = FloorType;
    using W = WallType;
    const Band bands[] = {
        {5, 9, {F::StaticFloor}, {W::Revers}, 0},
        {10, 19, {F::StaticFloor}, {W::TP}, 1},
        {20, 29, {F::StaticFloor, F::MoveFloor}, {W::Revers, W::TP}, 2},
        {30, 49, {F::StaticFloor, F::Cloud}, {W::Revers, W::TP}, 2},
        {50, 59, {F::MoveFloor}, {W::Revers}, 3},
        {60, 69, {F::MoveFloor}, {W::TP}, 3},
        {70, 79, {F::MoveFloor}, {W::Revers, W::TP}, 4},
        {80, 95, {F::StaticFloor, F::MoveFloor, F::Cloud}, {W::Revers, W::TP}, 4},
    };
    for (const Band& band : bands) {
        std::set<FloorType> typesSeen;
        std::set<WallType> wallsSeen;
        for (int n = band.from; n <= band.to; ++n) {
            SCOPED_TRACE("floor " + std::to_string(n));
            const Made& m = made[size_t(n)];
            EXPECT_TRUE(band.types.count(m.type));
            EXPECT_TRUE(band.walls.count(m.wall));
            EXPECT_EQ(m.levelAfter, band.level);
            typesSeen.insert(m.type);
            wallsSeen.insert(m.wall);
            // A floor's own coin follows the level of the floor before it.
            int levelBefore = made[size_t(n - 1)].levelAfter;
            int expectedCoins = m.type == F::Cloud ? 0 : (levelBefore >= 1 ? 1 : 0);
            EXPECT_EQ(m.coinsOnPlatform, expectedCoins);
        }
        EXPECT_EQ(typesSeen, band.types) << "band from " << band.from;
        EXPECT_EQ(wallsSeen, band.walls) << "band from " << band.from;
    }
    EXPECT_EQ(made[10].coinsOnPlatform, 0) << "floor 10 is typed while the level is still 0";
    EXPECT_EQ(made[11].coinsOnPlatform, 1);
    for (size_t n = 30; n + 1 < made.size(); ++n) {
        if (made[n].type != F::Cloud) continue;
        EXPECT_NE(made[n + 1].type, F::Cloud) << "two clouds in a row at " << n;
        if (n <= 48) {
            EXPECT_EQ(made[n + 1].type, F::StaticFloor) << "after the cloud at " << n;
        }
    }
}

TEST_F(FloorStreamTest, CloudDrawFollowsItsCounter) {
    MakeFloorsUpTo(29);
    ASSERT_EQ(Game().NowFloorNum(), 30);
    struct Case {
        int before;
        uint32_t raw;  // every draw of the climb gives this raw value
        FloorType type;
        int after;  // counter after the draw and the typing
        int cloudOnBottom;
    };
    const Case cases[] = {
        {-1, 0, FloorType::Cloud, 0, 1},                   // 0.3 chance comes up
        {-1, 0xFFFFFFFFu, FloorType::StaticFloor, -1, 7},  // it does not
        {2, 0xFFFFFFFFu, FloorType::Cloud, 0, 7},          // pending: draw and typing count down
        {0, 0, FloorType::StaticFloor, -1, 7},             // the floor after a cloud
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.before) + " raw " + std::to_string(c.raw));
        Game().nextCloudNum = c.before;
        Game().cloudOnBottom = 7;
        world.GetEngine().GetRandom().SetRawSourceForTest([raw = c.raw] { return raw; });
        ClimbFromHigh();
        world.GetEngine().GetRandom().SetRawSourceForTest({});
        EXPECT_EQ(Game().floors.back()->floorType, c.type);
        EXPECT_EQ(Game().nextCloudNum, c.after);
        EXPECT_EQ(Game().cloudOnBottom, c.cloudOnBottom);
    }
}

TEST_F(FloorStreamTest, ComboRisesToEightAndScoresFloorsTimesCombo) {
    struct Case {
        int combo, num, comboAfter, added;
    };
    const Case cases[] = {{0, 1, 1, 1}, {3, 2, 4, 8}, {7, 1, 8, 8}, {8, 1, 8, 8}, {8, 2, 8, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("combo " + std::to_string(c.combo) + " num " + std::to_string(c.num));
        Game().comboNum = c.combo;
        int before = Game().playerScroe;
        ClimbFromHigh(c.num);
        EXPECT_EQ(Game().comboNum, c.comboAfter);
        EXPECT_EQ(Game().playerScroe - before, c.added);
    }
}

TEST_F(FloorStreamTest, BestScoreIsStoredTheMomentItIsBeaten) {
    PlayerServers::Init().SetBestScore(3);
    ClimbFromHigh();  // 1
    ClimbFromHigh();  // 1 + 2 = 3: equal is no record
    EXPECT_EQ(Game().playerScroe, 3);
    EXPECT_FALSE(Game().hasBreakRecord);
    EXPECT_EQ(PlayerServers::Init().GetBestScore(), 3);
    ClimbFromHigh();  // 6
    EXPECT_TRUE(Game().hasBreakRecord);
    EXPECT_EQ(PlayerServers::Init().GetBestScore(), 6);
    const std::string stored = world.GetEngine().GetSettings().GetString(PlayerServers::kSaveKey);
    EXPECT_NE(stored.find("\"BestScore\":6"), std::string::npos) << stored;
}

TEST_F(FloorStreamTest, ClimbsDropTheFloorsLeftBehindAndGrowTheTop) {
    std::vector<ObjectRef> start;
    for (FloorCtrl* floor : Game().floors) start.push_back(floor->Object().Ref());

    // Standing just above floor 0: the first climb drops nothing.
    auto standOn = [&](int index) {
        float y = Game().StartFloorPos().y + 5.0f * float(index) + 0.9f;
        world.PlacePlayerAt({0, y, 0});
    };
    standOn(0);
    Game().OnPlayerUpFloor(1);
    EXPECT_EQ(Game().floors.size(), 6u);
    EXPECT_EQ(&Game().floors.front()->Object(), start[0].Get());
    EXPECT_EQ(Game().NowFloorNum(), 6);

    standOn(1);
    Game().OnPlayerUpFloor(1);
    EXPECT_EQ(&Game().floors.front()->Object(), start[1].Get());
    EXPECT_EQ(Game().NowFloorNum(), 7);
    world.Step();
    EXPECT_FALSE(start[0].Alive());

    // A pass over a cloud credits two floors: two go, the one landed on stays.
    standOn(3);
    Game().OnPlayerUpFloor(2);
    EXPECT_EQ(&Game().floors.front()->Object(), start[3].Get());
    // More than the floors below: only those below go, never the landed one, never past the end.
    Game().OnPlayerUpFloor(50);
    EXPECT_EQ(&Game().floors.front()->Object(), start[3].Get());
    EXPECT_FALSE(Game().floors.empty());
}

TEST_F(FloorStreamTest, ClimbAtOrBelowYZeroMakesNoFloorAndLeavesCameraAndCooldown) {
    world.PlacePlayerAt({0, 0, 0});
    const int made = Game().NowFloorNum();
    const int cooldown = Game().ItemSpownCD();
    Game().OnPlayerUpFloor(1);
    world.StepSeconds(0.7f);
    EXPECT_EQ(Game().NowFloorNum(), made);
    EXPECT_EQ(Game().ItemSpownCD(), cooldown);
    EXPECT_FLOAT_EQ(Game().mainCamHolder->WorldPosition().y, 0);
    EXPECT_EQ(Game().PlayerJumpFloors(), 1);
}

TEST_F(FloorStreamTest, CoinRegistryListsEachCoinOnce) {
    MakeFloorsUpTo(12);
    ASSERT_FALSE(Game().actCoins.empty());
    CoinItem* coin = Game().actCoins.front();
    const size_t count = Game().actCoins.size();
    Game().AddCoinItem(coin);
    EXPECT_EQ(Game().actCoins.size(), count);
    Game().RemoveCoinItem(coin);
    Game().RemoveCoinItem(coin);
    EXPECT_EQ(Game().actCoins.size(), count - 1);
}

TEST_F(FloorStreamTest, ItemIsGivenNearTheLavaAndThenCoolsDown) {
    world.PlacePlayerAt({0, 5000, 0});
    Game().water->SetLocalPosition({0, -15, 10});
    EXPECT_FALSE(Game().CanGiveItem()) << "lava far below";
    Game().water->SetLocalPosition({0, -4.9f, 10});
    EXPECT_TRUE(Game().CanGiveItem());
    EXPECT_EQ(Game().ItemSpownCD(), 6);
    EXPECT_FALSE(Game().CanGiveItem()) << "cooling down";
}

}  // namespace
}  // namespace lava::game
