#include "autoplay/autoplay_runs.h"

#include <algorithm>

#include "autoplay/auto_player.h"
#include "data/player_servers.h"
#include "gameplay/game_ctrl.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "player/shown_control.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

constexpr const char* kStartButton = "Front_UI/MainMeun/btn_start";
constexpr const char* kGameOverBack = "Front_UI/GameOverMeun/btn_back";

}  // namespace

void AutoplayRuns::OnFrame() {
    if (!GameCtrl::Instance || !MainUIMgr::Instance) {
        if (phase != Phase::Done) GiveUp("the scene has no game controller or no screens");
        return;
    }
    switch (phase) {
        case Phase::AtHome:
            AtHome();
            break;
        case Phase::Running:
            Record();
            WhileRunning();
            break;
        case Phase::GameOver:
            AtGameOver();
            break;
        case Phase::Done:
            break;
    }
}

void AutoplayRuns::AtHome() {
    const GameCtrl& game = *GameCtrl::Instance;
    const double now = GetEngine().GetTime().time;
    if (!game.isGameRunning) {
        if (now - homeSince >= kNoStartSeconds)
            return GiveUp(std::string("pressing ") + kStartButton + " starts no run");
        Press(kStartButton);
        return;
    }
    if (!game.Player() || game.floors.empty())
        return GiveUp("a run started with no " +
                      std::string(game.Player() ? "floors" : "character") + ": see " +
                      TemplateFile(!game.Player()));
    phase = Phase::Running;
    current = {};
    coinsAtStart = PlayerServers::Init().GetCoinCount();
    startFrame = GetEngine().GetTime().playedFrames;
    startTime = GetEngine().GetTime().time;
}

void AutoplayRuns::WhileRunning() {
    const GameCtrl& game = *GameCtrl::Instance;
    if (!game.isGameRunning) {
        EndRun();
        phase = Phase::GameOver;
    } else if (game.PlayerJumpFloors() == 0 &&
               GetEngine().GetTime().time - startTime >= kNoClimbSeconds) {
        return GiveUp("the run climbed no floor in its first minute: see " + TemplateFile(true) +
                      " and " + TemplateFile(false));
    } else if (GetEngine().GetTime().time - startTime >= runCapSeconds) {
        // A run that outlasts the cap is called off from the outside, not lost to the lava.
        EndRun();
        MainUIMgr::Instance->OnBackHome();
        phase = Phase::AtHome;
        homeSince = GetEngine().GetTime().time;
    }
    if (phase != Phase::Running && runs > 0 && int(finished.size()) >= runs) {
        phase = Phase::Done;
        if (onAllRunsEnded) onAllRunsEnded();
    }
}

void AutoplayRuns::AtGameOver() {
    const SceneObject* start = MainUIMgr::Instance->Object().FindChild(kStartButton);
    if (start && start->ActiveInHierarchy() && !GameCtrl::Instance->isGameRunning) {
        phase = Phase::AtHome;
        homeSince = GetEngine().GetTime().time;
        return;
    }
    Press(kGameOverBack);
}

// Taken every frame of the run, so a run taken home from outside keeps what it reached.
void AutoplayRuns::Record() {
    const GameCtrl& game = *GameCtrl::Instance;
    current.floors = std::max(current.floors, game.PlayerJumpFloors());
    current.score = std::max(current.score, game.playerScroe);
    current.bestCombo = std::max(current.bestCombo, game.comboNum);
    current.coins = std::max(current.coins, PlayerServers::Init().GetCoinCount() - coinsAtStart);
}

void AutoplayRuns::EndRun() {
    current.frames = GetEngine().GetTime().playedFrames - startFrame;
    finished.push_back(current);
    if (onRunEnded) onRunEnded(int(finished.size()), current);
}

void AutoplayRuns::GiveUp(const std::string& why) {
    phase = Phase::Done;
    if (onCannotPlay) onCannotPlay(why);
}

std::string AutoplayRuns::TemplateFile(bool player) const {
    const GameTools& tools = GameTools::Init();
    const auto& used = player ? tools.playerPfb : tools.floorPfb;
    const std::string path = used ? used->path : player ? "Prefab/Player" : "Prefab/Floor";
    return GetEngine().GetResources().FilePath(path, ".json");
}

void AutoplayRuns::Press(const char* path) {
    Engine& engine = GetEngine();
    if (engine.GetTime().frame < nextPressFrame) return;
    const SceneObject* button = MainUIMgr::Instance->Object().FindChild(path);
    if (button && ClickUiObject(engine, *button, kAutoplayPointerId))
        nextPressFrame = engine.GetTime().frame + kRetryFrames;
}

AutoplayRuns& StartAutoplay(Engine& engine, int runs) {
    SceneObject* holder = engine.GetScene().CreateObject("Autoplay");
    holder->AddComponent<AutoPlayer>();
    AutoplayRuns* session = holder->AddComponent<AutoplayRuns>();
    session->runs = runs;
    return *session;
}

}  // namespace lava::game
