// A run on the real scene with the real character placed by hand on the floors in turn: score,
// combo, the best score saved at once, floors dropped and generated, the camera following.
#include <gtest/gtest.h>

#include "data/player_servers.h"
#include "support/game_fixture.h"

namespace lava::game {
namespace {

class RunTest : public GameFixture {
  protected:
    // Drops the character onto a floor and runs frames until the floor has seen it land.
    void LandOn(FloorCtrl& floor) {
        world.PlacePlayerOn(floor);
        for (int i = 0; i < 120 && !(floor.IsPlayerOn() && Player().CanJump()); ++i) world.Step();
        ASSERT_TRUE(floor.IsPlayerOn());
    }
    std::string StoredProfile() {
        return world.GetEngine().GetSettings().GetString(PlayerServers::kSaveKey);
    }
};

TEST_F(RunTest, ClimbingScoresAndALandingAgainBreaksTheCombo) {
    ASSERT_TRUE(world.Loaded());
    GameCtrl& game = Game();
    game.GameStart();
    std::vector<FloorCtrl*> start = game.floors;
    ASSERT_EQ(start.size(), 5u);

    struct Step {
        int floor, combo, score, floorsLeft, made;
    };
    const Step steps[] = {{0, 1, 1, 6, 6}, {1, 2, 3, 6, 7}, {2, 3, 6, 6, 8}};
    for (const Step& s : steps) {
        SCOPED_TRACE("landing on floor " + std::to_string(s.floor));
        LandOn(*start[size_t(s.floor)]);
        EXPECT_EQ(game.comboNum, s.combo);
        EXPECT_EQ(game.playerScroe, s.score);
        EXPECT_EQ(game.PlayerJumpFloors(), s.floor + 1);
        EXPECT_EQ(game.floors.size(), size_t(s.floorsLeft));
        EXPECT_EQ(game.floors.front(), s.floor == 0 ? start[0] : start[size_t(s.floor)]);
        EXPECT_EQ(game.NowFloorNum(), s.made);
        EXPECT_EQ(PlayerServers::Init().GetBestScore(), s.score) << "saved the moment it is beaten";
        EXPECT_NE(StoredProfile().find("\"BestScore\":" + std::to_string(s.score)),
                  std::string::npos);
        EXPECT_TRUE(game.hasBreakRecord);
    }
    // The newest floor stands one row above the last.
    EXPECT_FLOAT_EQ(game.floors.back()->Object().WorldPosition().y,
                    game.StartFloorPos().y + 5.0f * 7);

    world.StepSeconds(0.7f);
    EXPECT_NEAR(game.mainCamHolder->WorldPosition().y, Player().Object().WorldPosition().y, 0.5f)
        << "the camera holder has come up to the character";

    // Up off floor 2 and down onto it again.
    world.PlacePlayerAt(start[2]->Platform()->WorldPosition() + Vec3{0, 2.5f, 0});
    world.Step(2);
    LandOn(*start[2]);
    EXPECT_EQ(game.comboNum, 0);
    EXPECT_EQ(game.playerScroe, 6);
    EXPECT_EQ(game.PlayerJumpFloors(), 3);
    EXPECT_EQ(game.NowFloorNum(), 8);
}

}  // namespace
}  // namespace lava::game
