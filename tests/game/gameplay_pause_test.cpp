// A pause holds the whole run still and resumes it exactly where it stood: a seeded autoplay run
// paused in mid-jump and in mid-flight plays on as the same run never paused.
#include <gtest/gtest.h>

#include <vector>

#include "autoplay/auto_player.h"
#include "autoplay/autoplay_runs.h"
#include "data/player_servers.h"
#include "floors/coin_item.h"
#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "platform/render/tiled_strip.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

constexpr double kRunSeconds = 60;
constexpr float kPauseSeconds = 5;
constexpr int kMidJumpPauses = 3;
constexpr uint64_t kFramesBetweenPauses = 5 * 120;
constexpr uint64_t kFramesIntoFlight = 180;  // 1.5 s

// Everything of the run a player could see move or count.
std::vector<float> RunState(GameWorld& world) {
    GameCtrl& game = world.Game();
    PlayerCtrl& player = world.Player();
    std::vector<float> state;
    auto add = [&state](Vec3 v) { state.insert(state.end(), {v.x, v.y, v.z}); };
    add(player.Object().WorldPosition());
    const Vec2 velocity = player.Rb2d()->Velocity();
    state.insert(state.end(), {velocity.x, velocity.y});
    for (const FloorCtrl* floor : game.floors)
        if (floor->Platform()) add(floor->Platform()->WorldPosition());
    for (const CoinItem* coin : game.actCoins) add(coin->Object().WorldPosition());
    state.push_back(game.LavaHeight());
    state.push_back(game.waterWave->TextureOffset().x);
    add(game.mainCamHolder->WorldPosition());
    add(game.mainCam->Object().LocalPosition());
    state.push_back(game.mainCam->OrthographicSize());
    state.insert(state.end(),
                 {float(game.playerScroe), float(game.comboNum), float(game.PlayerJumpFloors()),
                  float(PlayerServers::Init().GetCoinCount())});
    return state;
}

struct PlayedRun {
    std::vector<std::vector<float>> everySecond;
    RunSummary summary;
    int midJumpPauses = 0;
    int midFlightPauses = 0;
};

// One seeded autoplay run of kRunSeconds of play. With `pausing` it is paused for 5 s at a few
// moments in mid-jump, while a climb's push-down runs, and once 1.5 s into a dash-up; every
// pause must leave the run's state as it found it.
PlayedRun PlayRun(bool pausing) {
    PlayedRun played;
    GameWorld world({.seed = 1});  // its run takes a dash-up in its first minute
    EXPECT_TRUE(world.Loaded());
    AutoplayRuns& runs = world.Autoplay(1);
    runs.runCapSeconds = kRunSeconds;
    const auto requestsSoFar = [&runs] { return runs.Player()->Requests(); };
    const FrameTime& time = world.GetEngine().GetTime();
    uint64_t nextPauseFrame = kFramesBetweenPauses;
    uint64_t flying = 0;

    for (int frame = 0; frame < 120 * 120 && !runs.Done(); ++frame) {
        const int requests = requestsSoFar();
        world.Step();
        GameCtrl& game = world.Game();
        if (!game.isGameRunning) continue;
        if (time.playedFrames % 120 == 0) played.everySecond.push_back(RunState(world));

        PlayerCtrl& player = world.Player();
        flying = player.IsDashingUp() ? flying + 1 : 0;
        // A jump asked for in the last frame lands in the next: a pause then would swallow it,
        // as it would a player's.
        const bool pressPending = requestsSoFar() != requests;
        const bool midJump = !player.CanJump() && !player.IsDashingUp() && game.WaterDowning();
        const bool midFlight = flying == kFramesIntoFlight;
        const bool pauseDue =
            time.playedFrames >= nextPauseFrame && played.midJumpPauses < kMidJumpPauses && midJump;
        if (!pausing || pressPending || !(pauseDue || midFlight)) continue;

        const std::vector<float> before = RunState(world);
        MainUIMgr::Instance->OnGamePause();
        world.StepSeconds(kPauseSeconds);
        EXPECT_EQ(RunState(world), before) << "paused at " << time.playedFrames << " frames";
        MainUIMgr::Instance->OnGameResume();
        ++(midFlight ? played.midFlightPauses : played.midJumpPauses);
        nextPauseFrame = time.playedFrames + kFramesBetweenPauses;
    }
    EXPECT_EQ(runs.Finished().size(), 1u);
    if (!runs.Finished().empty()) played.summary = runs.Finished()[0];
    return played;
}

TEST(PauseTest, ASeededRunPausedMidJumpAndMidFlightPlaysAsTheRunNeverPaused) {
    const PlayedRun plain = PlayRun(false);
    const PlayedRun paused = PlayRun(true);
    ASSERT_EQ(paused.midJumpPauses, kMidJumpPauses);
    ASSERT_GE(paused.midFlightPauses, 1) << "the seed's run has a dash-up";

    EXPECT_EQ(paused.everySecond, plain.everySecond);
    EXPECT_EQ(paused.summary.floors, plain.summary.floors);
    EXPECT_EQ(paused.summary.score, plain.summary.score);
    EXPECT_EQ(paused.summary.bestCombo, plain.summary.bestCombo);
    EXPECT_EQ(paused.summary.coins, plain.summary.coins);
    EXPECT_EQ(paused.summary.frames, plain.summary.frames) << "paused frames do not count";
    EXPECT_EQ(plain.summary.frames, uint64_t(kRunSeconds * 120));
}

}  // namespace
}  // namespace lava::game
