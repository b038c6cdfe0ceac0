#include "session/game_session.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "data/daily_day.h"
#include "data/player_servers.h"
#include "data/unreadable_profiles.h"
#include "gameplay/ghost_runner.h"
#include "gameplay/run_watch.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "replay/run_seed.h"
#include "replay/session_recorder.h"
#include "session/content_check.h"
#include "session/register_game.h"
#include "ui/main_ui_mgr.h"

namespace lava::session {

namespace {

EngineConfig EngineConfigOf(SessionConfig config) {
    EngineConfig engine;
    engine.backend = std::move(config.backend);
    engine.seed = config.seed;
    engine.contentDir = std::move(config.contentDir);
    engine.dataDir = std::move(config.dataDir);
    // Losing the profile costs the player more than any disk space it takes.
    engine.settingsLimits.unboundedKeys = game::ProfileKeys();
    return engine;
}

}  // namespace

GameSession::GameSession(SessionConfig config)
    : seed_(config.seed), engine_(std::make_unique<Engine>(EngineConfigOf(std::move(config)))) {
    RegisterGame(*engine_);
}

GameSession::~GameSession() = default;

bool GameSession::Load(std::string& error, const std::string& scene) {
    if (!CheckEssentialContent(engine_->GetResources(), scene, error) ||
        !engine_->GetScene().LoadScene(scene) || !CheckSceneCanPlay(*engine_, scene, error)) {
        if (error.empty()) error = "the scene could not be loaded";
        return false;
    }
    scene_ = scene;
    watch_ = std::make_unique<game::RunWatch>(*engine_);
    EnterWorld(false, false);
    return true;
}

void GameSession::AddGhostFrom(const std::string& path) {
    ghost_ = game::LoadTrail(path);
    if (ghost_) game::AddGhost(engine_->GetScene(), *watch_, *ghost_);
}

void GameSession::Record(replay::RecordTargets targets) {
    targets.ghostTrails = trails_;
    recorder_ = std::make_unique<replay::SessionRecorder>(*engine_, *watch_, std::move(targets));
}

void GameSession::OnEveryWorld(std::function<void()> wire) {
    wire();
    wiring_.push_back(std::move(wire));
}

// Asked during a frame, answered after it: the world goes while none of its steps runs. A second
// press in the same frame asks for nothing more.
void GameSession::RunAsked(bool daily) {
    if (runAsked_) return;
    runAsked_ = true;
    engine_->AfterFrame([this, daily] {
        runAsked_ = false;
        FreshWorld(daily);
    });
}

void GameSession::FreshWorld(bool daily) {
    const auto start = std::chrono::steady_clock::now();
    Engine& engine = *engine_;
    engine.RebuildWorld();
    ResetWorldSingletons(engine);
    const int number = watch_->RunsEnded() + 1;
    const game::DailySession& day = game::DailySession::Init();
    engine.GetRandom().Seed(daily ? day.worldSeed.value_or(game::DailySeed(day.day))
                                  : replay::RunSeed(seed_, number));
    // The same scene loaded and checked a moment ago: only a failure to load it again is news.
    if (!engine.GetScene().LoadScene(scene_))
        Log::Error("the scene " + scene_ + " did not load again");
    startsRun_ = daily;
    EnterWorld(true, daily);
    // The time from the old world's end to the new one loaded: a frame's worth would show.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char made[96];
    std::snprintf(made, sizeof made, "run %d begins on a fresh world made in %.1f ms", number, ms);
    Log::Info(made);
}

void GameSession::EnterWorld(bool fresh, bool daily) {
    Engine& engine = *engine_;
    watch_->EnterWorld();
    trails_ = &game::TakeGhostTrails(engine.GetScene(), *watch_);
    if (fresh && ghost_) game::AddGhost(engine.GetScene(), *watch_, *ghost_);
    if (game::MainUIMgr* ui = game::MainUIMgr::Instance) {
        ui->startsRun = startsRun_;
        ui->onRunAsked = [this](bool asked) { RunAsked(asked); };
    }
    startsRun_.reset();
    if (fresh && recorder_) recorder_->FreshWorld(daily, trails_);
    if (fresh)
        for (const auto& wire : wiring_) wire();
}

}  // namespace lava::session
