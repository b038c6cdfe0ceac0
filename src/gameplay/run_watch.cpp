/*
 * Turns the game controller's running flag into a list of finished runs, driven by a small
 * component that calls OnFrame from inside the scene. Begin notes the purse, the frame and the
 * time, and Take then folds the controller's figures into the current summary. EndRun, reached
 * when the flag drops or through CallOff, stores that summary and tells the listeners. WatchOf
 * finds the watch again through the name of the object EnterWorld made.
 */
#include "gameplay/run_watch.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/player_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace lava::game {
namespace {

constexpr const char* kWatchObject = "RunWatch";

class RunWatchStep : public Component {
  public:
    void OnFrame() override { watch->OnFrame(); }
    RunWatch* watch = nullptr;
};

}  // namespace

void RunWatch::EnterWorld() {
    engine_.GetScene().CreateObject(kWatchObject)->AddComponent<RunWatchStep>()->watch = this;
}

void RunWatch::OnFrame() {
    const GameCtrl* game = GameCtrl::Instance;
    if (!game) return;
    if (!inRun) {
        if (game->isGameRunning) Begin();
        return;
    }
    // Taken before the end is checked, so what was reached in the frame that stops the game still
    // counts.
    Take();
    if (!game->isGameRunning) EndRun();
}

void RunWatch::Begin() {
    inRun = true;
    calledOff = false;
    current = {};
    coinsAtStart = PlayerServers::Init().GetCoinCount();
    startFrame = engine_.GetTime().playedFrames;
    startTime = engine_.GetTime().time;
    // The run joins the finished list only in EndRun, so its number here is one past the count.
    for (const auto& started : onRunStarted) started(RunsEnded() + 1);
}

RunSummary RunWatch::SoFar() const {
    const GameCtrl* game = GameCtrl::Instance;
    if (!inRun || !game) return {};
    RunSummary now = current;
    // The larger figure is kept, so a value that falls during the run does not lower the result:
    // 12 coins gained and 5 then spent still report 12.
    now.floors = std::max(now.floors, game->PlayerJumpFloors());
    now.score = std::max(now.score, game->playerScroe);
    now.bestCombo = std::max(now.bestCombo, game->comboNum);
    now.coins = std::max(now.coins, PlayerServers::Init().GetCoinCount() - coinsAtStart);
    now.speed = game->RunSpeed();
    now.purseFull = PlayerServers::Init().GetCoinCount() == std::numeric_limits<int>::max();
    return now;
}

// Taken every frame of the run, so a run called off from outside keeps what it reached.
void RunWatch::Take() {
    current = SoFar();
}

void RunWatch::CallOff() {
    if (!inRun) return;
    // Set before EndRun so that the end listeners can already ask CalledOff; Begin clears it.
    calledOff = true;
    EndRun();
}

void RunWatch::EndRun() {
    inRun = false;
    // Frames are filled in only here; SoFar gives 0 for them while the run is on.
    current.frames = engine_.GetTime().playedFrames - startFrame;
    finished.push_back(current);
    // The run is already stored, so RunsEnded is the number its start was announced with.
    for (const auto& ended : onRunEnded) ended(RunsEnded(), current);
}

RunWatch* WatchOf(Scene& scene) {
    const SceneObject* holder = scene.Find(kWatchObject);
    const RunWatchStep* step = holder ? holder->GetComponent<RunWatchStep>() : nullptr;
    return step ? step->watch : nullptr;
}

std::string RunLine(int number, const RunSummary& run) {
    std::string line = "run " + std::to_string(number) + ": floors " + std::to_string(run.floors) +
                       " score " + std::to_string(run.score) + " best_combo " +
                       std::to_string(run.bestCombo) + " coins " + std::to_string(run.coins) +
                       " frames " + std::to_string(run.frames);
    if (run.speed < 100) line += " speed " + std::to_string(run.speed);
    // "coins 0" alone would read as a run that picked none.
    if (run.purseFull) line += " purse_full " + std::to_string(std::numeric_limits<int>::max());
    return line;
}

}  // namespace lava::game
