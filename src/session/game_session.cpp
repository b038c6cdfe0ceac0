#include "session/game_session.h"

#include <utility>

#include "data/unreadable_profiles.h"
#include "gameplay/ghost_runner.h"
#include "gameplay/ghost_trail.h"
#include "gameplay/run_watch.h"
#include "platform/engine/engine.h"
#include "replay/session_recorder.h"
#include "session/content_check.h"
#include "session/register_game.h"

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
    : engine_(std::make_unique<Engine>(EngineConfigOf(std::move(config)))) {
    RegisterGame(*engine_);
}

GameSession::~GameSession() = default;

bool GameSession::Load(std::string& error, const std::string& scene) {
    if (!CheckEssentialContent(engine_->GetResources(), scene, error) ||
        !engine_->GetScene().LoadScene(scene) || !CheckSceneCanPlay(*engine_, scene, error)) {
        if (error.empty()) error = "the scene could not be loaded";
        return false;
    }
    watch_ = &game::WatchRuns(*engine_);
    trails_ = &game::TakeGhostTrails(*watch_);
    return true;
}

void GameSession::AddGhostFrom(const std::string& path) {
    if (auto trail = game::LoadTrail(path)) game::AddGhost(*watch_, std::move(*trail));
}

void GameSession::Record(replay::RecordTargets targets) {
    targets.ghostTrails = trails_;
    recorder_ =
        std::make_unique<const replay::SessionRecorder>(*engine_, *watch_, std::move(targets));
}

}  // namespace lava::session
