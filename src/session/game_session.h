// One game session: an engine with the game registered on it, its content checked, the scene
// loaded and its runs watched, and what a session may carry besides: the ghost of the best run
// and a recorder. The program, a replay, the tests and the benchmarks all
// build their games here, so a game is put together one way only.
//
// Every run begins on a fresh world. A run asked for at home (start or daily pressed, by a
// person or the built-in player) is answered after its frame: the engine's world is rebuilt, the
// random generator seeded for the run (from the session's seed and the run's number, or from the
// day for a daily run), the scene loaded again, and its first frame starts the run. A run then
// depends on nothing an earlier run or a wait at home left behind: its recording holds it alone,
// and its replay starts the same way, from the recording's header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/ghost_trail.h"
#include "platform/backend/backend.h"

namespace lava {
class Engine;
}

namespace lava::game {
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

    // Before Load: the scene's first frame starts a run at once (a daily one when `daily`) on the
    // generator as seeded, as a fresh world of the session does. A replay starts so.
    void StartWithRun(bool daily) { startsRun_ = daily; }

    // Checks the content the scene needs, loads the scene, checks that it can play and starts
    // watching its runs. False with the reason, the file to blame among it.
    bool Load(std::string& error, const std::string& scene = kMainScene);

    // After Load: the session's one watch of its runs, for all its worlds.
    game::RunWatch& Watch() { return *watch_; }
    // After Load: the ghost trail of the best run kept at `path`, when there is one, climbs
    // beside every run.
    void AddGhostFrom(const std::string& path);
    // After Load and before the first frame: records every run to the targets. The best run's
    // ghost is taken by the session itself, whatever the targets say.
    void Record(replay::RecordTargets targets);
    // After Load: `wire` runs now, and again in every fresh world before its first frame, after
    // the watch, the ghost and the recorder have entered it: what the program hangs on the
    // scene's objects or puts into it (the built-in player).
    void OnEveryWorld(std::function<void()> wire);

  private:
    void RunAsked(bool daily);
    void FreshWorld(bool daily);
    // What the session puts into every world it loads, the first one included.
    void EnterWorld(bool fresh, bool daily);

    uint64_t seed_ = 0;
    std::unique_ptr<Engine> engine_;
    std::string scene_;
    std::optional<bool> startsRun_;
    bool runAsked_ = false;
    std::unique_ptr<game::RunWatch> watch_;
    std::optional<game::GhostTrail> ghost_;
    const game::GhostTrailTaker* trails_ = nullptr;
    std::vector<std::function<void()>> wiring_;
    // Declared last: it stops recording before the engine goes.
    std::unique_ptr<replay::SessionRecorder> recorder_;
};

}  // namespace lava::session
