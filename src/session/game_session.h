// One game session: an engine with the game registered on it, its content checked, the scene
// loaded and its runs watched, and what a session may carry besides: the ghost of the best run
// and a recorder. The program, a replay, the tests and the benchmarks all build their games here,
// so a game is put together one way only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace lava {
class Engine;
}

namespace lava::game {
class GhostTrailTaker;
class RunWatch;
}  // namespace lava::game

namespace lava::replay {
class SessionRecorder;
struct RecordTargets;
}  // namespace lava::replay

namespace lava::session {

inline constexpr const char* kMainScene = "Scenes/Main";

struct SessionConfig {
    std::unique_ptr<Backend> backend{};  // headless with the default size when empty
    uint64_t seed = 0;
    std::string contentDir{};  // the content beside the program when empty
    std::string dataDir{};     // per-user data; empty keeps nothing on disk
};

class GameSession {
  public:
    // Builds the engine and registers the game on it: what must happen before the scene loads
    // (stored settings, a replay's input) happens between this and Load.
    explicit GameSession(SessionConfig config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine& GetEngine() { return *engine_; }

    // Checks the content the scene needs, loads the scene, checks that it can play and starts
    // watching its runs. False with the reason, the file to blame among it.
    bool Load(std::string& error, const std::string& scene = kMainScene);

    // After Load: the session's one watch of its runs.
    game::RunWatch& Watch() { return *watch_; }
    // After Load: the ghost trail of the best run kept at `path`, when there is one, climbs
    // beside every run.
    void AddGhostFrom(const std::string& path);
    // After Load and before the first frame: records every run to the targets. The best run's
    // ghost is taken by the session itself, whatever the targets say.
    void Record(replay::RecordTargets targets);

  private:
    std::unique_ptr<Engine> engine_;
    game::RunWatch* watch_ = nullptr;
    const game::GhostTrailTaker* trails_ = nullptr;
    // Declared last: it stops recording before the engine goes.
    std::unique_ptr<const replay::SessionRecorder> recorder_;
};

}  // namespace lava::session
