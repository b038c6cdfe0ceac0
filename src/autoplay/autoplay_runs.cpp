#include "autoplay/autoplay_runs.h"

#include "autoplay/auto_player.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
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
    if (!watch->InRun()) {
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
}

void AutoplayRuns::WhileRunning() {
    const GameCtrl& game = *GameCtrl::Instance;
    const double played = GetEngine().GetTime().time - watch->StartTime();
    if (!watch->InRun()) {
        phase = Phase::GameOver;
        CheckDone();
    } else if (game.PlayerJumpFloors() == 0 && played >= kNoClimbSeconds) {
        return GiveUp("the run climbed no floor in its first minute: see " + TemplateFile(true) +
                      " and " + TemplateFile(false));
    } else if (played >= runCapSeconds) {
        // A run that outlasts the cap is called off from the outside, not lost to the lava.
        watch->CallOff();
        MainUIMgr::Instance->OnBackHome();
        phase = Phase::AtHome;
        homeSince = GetEngine().GetTime().time;
        CheckDone();
    }
}

void AutoplayRuns::CheckDone() {
    if (runs > 0 && watch->RunsEnded() >= runs) {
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
    RunWatch& watch = WatchRuns(engine);
    SceneObject* holder = engine.GetScene().CreateObject("Autoplay");
    holder->AddComponent<AutoPlayer>();
    AutoplayRuns* session = holder->AddComponent<AutoplayRuns>();
    session->runs = runs;
    session->watch = &watch;
    watch.onRunEnded.push_back([session](int number, const RunSummary& run) {
        if (session->onRunEnded) session->onRunEnded(number, run);
    });
    return *session;
}

}  // namespace lava::game
