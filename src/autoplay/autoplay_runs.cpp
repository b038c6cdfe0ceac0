/*
 * Steps a small state machine once a frame: at home it presses start until the watch reports a
 * run, then it waits for that run to end or reach its cap, and after a game over it presses back
 * until the start button shows again. The phase is kept here, while the component that drives it
 * is made anew in each world. Done is final, and is entered with a call to one of the two
 * callbacks if that one is set.
 */
#include "autoplay/autoplay_runs.h"

#include "autoplay/auto_player.h"
#include "gameplay/game_ctrl.h"
#include "platform/engine/engine.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "player/shown_control.h"
#include "support/game_tools.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

constexpr const char* kStartButton = "Front_UI/MainMeun/btn_start";
constexpr const char* kGameOverBack = "Front_UI/GameOverMeun/btn_back";
constexpr const char* kHolder = "Autoplay";

// The pointer must be set before the first frame, since OnFrame uses it unchecked, and the runs
// must outlive the world holding this step.
class AutoplayStep : public Component {
  public:
    void OnFrame() override { runs->OnFrame(); }
    AutoplayRuns* runs = nullptr;
};

}  // namespace

void AutoplayRuns::EnterWorld() {
    SceneObject* holder = engine_.GetScene().CreateObject(kHolder);
    holder->AddComponent<AutoPlayer>();
    holder->AddComponent<AutoplayStep>()->runs = this;
    // Done carries over into a new world, so finished or abandoned runs do not begin again there.
    if (phase == Phase::Done) return;
    // The new world's clocks start at zero.
    phase = Phase::AtHome;
    // A homeSince of 300 kept from the old world would put off the ten-second limit until second
    // 310 of the new one.
    homeSince = 0;
    nextPressFrame = 0;
}

const AutoPlayer* AutoplayRuns::Player() const {
    const SceneObject* holder = engine_.GetScene().Find(kHolder);
    return holder ? holder->GetComponent<AutoPlayer>() : nullptr;
}

void AutoplayRuns::OnFrame() {
    // Tested ahead of the phases, because their handlers dereference both instances unchecked.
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
    const double now = engine_.GetTime().time;
    if (!watch_.InRun()) {
        if (now - homeSince >= kNoStartSeconds)
            return GiveUp(std::string("pressing ") + kStartButton + " starts no run");
        Press(kStartButton);
        return;
    }
    // Looked at once, as the run begins; a missing character names the player's template, missing
    // floors the floor's.
    if (!game.Player() || game.floors.empty())
        return GiveUp("a run started with no " +
                      std::string(game.Player() ? "floors" : "character") + ": see " +
                      TemplateFile(!game.Player()));
    phase = Phase::Running;
}

void AutoplayRuns::WhileRunning() {
    const GameCtrl& game = *GameCtrl::Instance;
    const double played = engine_.GetTime().time - watch_.StartTime();
    if (!watch_.InRun()) {
        phase = Phase::GameOver;
        // This may turn GameOver into Done, so after the last run nothing presses the back button.
        CheckDone();
    } else if (game.PlayerJumpFloors() == 0 && played >= kNoClimbSeconds) {
        return GiveUp("the run climbed no floor in its first minute: see " + TemplateFile(true) +
                      " and " + TemplateFile(false));
    } else if (played >= runCapSeconds) {
        // A run that outlasts the cap is called off from the outside, not lost to the lava.
        watch_.CallOff();
        MainUIMgr::Instance->OnBackHome();
        phase = Phase::AtHome;
        // Without this, a run started at second 100 and capped at 1300 would look like 1200
        // seconds of waiting at home, and AtHome would give up at once.
        homeSince = engine_.GetTime().time;
        CheckDone();
    }
}

void AutoplayRuns::CheckDone() {
    if (runs > 0 && watch_.RunsEnded() >= runs) {
        // Set before the callback, so that Done() is already true inside it.
        phase = Phase::Done;
        if (onAllRunsEnded) onAllRunsEnded();
    }
}

void AutoplayRuns::AtGameOver() {
    const SceneObject* start = MainUIMgr::Instance->Object().FindChild(kStartButton);
    if (start && start->ActiveInHierarchy() && !GameCtrl::Instance->isGameRunning) {
        phase = Phase::AtHome;
        homeSince = engine_.GetTime().time;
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
    // A template that is not set has no path to report, so the reason names a default one.
    const std::string path = used ? used->path : player ? "Prefab/Player" : "Prefab/Floor";
    return engine_.GetResources().FilePath(path, ".json");
}

void AutoplayRuns::Press(const char* path) {
    Engine& engine = engine_;
    if (engine.GetTime().frame < nextPressFrame) return;
    const SceneObject* button = MainUIMgr::Instance->Object().FindChild(path);
    // The wait follows only a click that went through: one at frame 100 holds the next until 110,
    // while a failed one is tried again on the next frame.
    if (button && ClickUiObject(engine, *button, kAutoplayPointerId))
        nextPressFrame = engine.GetTime().frame + kRetryFrames;
}

}  // namespace lava::game
