// The autoplay player on the real scene, headless: it climbs through the shown control, a run
// left alone ends in game over, and the player is good enough to prove the game playable.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "autoplay/auto_player.h"
#include "autoplay/autoplay_runs.h"
#include "data/player_servers.h"
#include "player/button_plus.h"
#include "player/slide_util.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// Counts what reaches the shown control, then does what the control was bound to.
void CountThrough(std::function<void()>& action, int& count) {
    action = [inner = action, &count] {
        ++count;
        if (inner) inner();
    };
}

class AutoplayTest : public GameFixture, public ::testing::WithParamInterface<CtrlMode> {};

TEST_P(AutoplayTest, ClimbsTenFloorsThroughTheShownControl) {
    Step();
    PlayerServers::Init().SetCtrlMode(GetParam());
    Game().ChangeCtrlMode();
    AutoplayRuns& runs = world.Autoplay(1);
    // The run begins on a world of its own: its controls are counted from its first frame on.
    for (int frame = 0; frame < 120 && !world.Session().Watch().InRun(); ++frame) Step();
    ASSERT_TRUE(world.Session().Watch().InRun());
    MainUIMgr& ui = *MainUIMgr::Instance;
    int reached = 0;
    CountThrough(ui.touchBtn_L->onPointerDown, reached);
    CountThrough(ui.touchBtn_R->onPointerDown, reached);
    CountThrough(ui.slideCtrl->onSlideL, reached);
    CountThrough(ui.slideCtrl->onSlideR, reached);
    const int requestsBefore = runs.Player()->Requests();
    for (int frame = 0; frame < 120 * 60 && Game().PlayerJumpFloors() < 10; ++frame) Step();
    EXPECT_GE(Game().PlayerJumpFloors(), 10);
    EXPECT_TRUE(Game().isGameRunning) << "started from the home menu's button";
    EXPECT_GE(reached, Game().PlayerJumpFloors()) << "every climb took a jump through the control";
    EXPECT_EQ(reached, runs.Player()->Requests() - requestsBefore);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayTest, ::testing::Values(CtrlMode::Button, CtrlMode::Slide),
                         [](const ::testing::TestParamInfo<CtrlMode>& info) {
                             return info.param == CtrlMode::Button ? "Button" : "Slide";
                         });

TEST_F(GameFixture, ARunLeftAloneAfterOneClimbEndsInGameOver) {
    AutoplayRuns& runs = world.Autoplay(1);
    for (int frame = 0; frame < 120 * 20 && Game().PlayerJumpFloors() < 1; ++frame) Step();
    ASSERT_EQ(Game().PlayerJumpFloors(), 1);
    world.GetScene().Find("Autoplay")->GetComponent<AutoPlayer>()->SetEnabled(false);

    int frames = 0;
    while (Game().isGameRunning && frames++ < 120 * 60) Step();
    EXPECT_FALSE(Game().isGameRunning);
    EXPECT_GT(Game().LavaHeight(), Game().GameoverLavaYPos());
    ASSERT_EQ(runs.Finished().size(), 1u);
    EXPECT_EQ(runs.Finished()[0].floors, 1);

    // The session takes the game home from the game-over screen, as a player would.
    for (int frame = 0; frame < 120 * 10 && !runs.Done(); ++frame) Step();
    EXPECT_TRUE(runs.Done());
}

TEST_F(GameFixture, ARunPastItsCapIsCalledOffAndTheNextStartsFromHome) {
    AutoplayRuns& runs = world.Autoplay(2);
    runs.runCapSeconds = 4;
    std::vector<int> ended;
    world.Session().Watch().onRunEnded.push_back(
        [&](int i, const RunSummary&) { ended.push_back(i); });
    for (int frame = 0; frame < 120 * 30 && !runs.Done(); ++frame) Step();
    ASSERT_TRUE(runs.Done());
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    for (const RunSummary& run : runs.Finished()) {
        EXPECT_NEAR(double(run.frames), 4 * 120, 2);
        EXPECT_GT(run.floors, 0);
        EXPECT_GE(run.score, run.floors);
    }
    EXPECT_FALSE(Game().isGameRunning);
}

// The median of 20 seeded runs: once 11 runs have climbed 35 floors it is at least 35, so each
// run is called off there and the rest are not played.
TEST_F(GameFixture, TheAutoplayPlayerClimbsAMedianOfAtLeast35Floors) {
    constexpr int kRuns = 20, kFloors = 35;
    AutoplayRuns& runs = world.Autoplay(kRuns);
    int good = 0;
    world.Session().Watch().onRunEnded.push_back(
        [&](int, const RunSummary& run) { good += run.floors >= kFloors; });
    constexpr int kFrameLimit = kRuns * 120 * 120;
    for (int frame = 0; frame < kFrameLimit && !runs.Done() && good <= kRuns / 2; ++frame) {
        if (Game().isGameRunning && Game().PlayerJumpFloors() >= kFloors)
            MainUIMgr::Instance->OnBackHome();
        Step();
    }
    std::vector<int> floors;
    for (const RunSummary& run : runs.Finished()) floors.push_back(run.floors);
    EXPECT_GT(good, kRuns / 2) << "runs played: " << floors.size();
}

}  // namespace
}  // namespace lava::game
