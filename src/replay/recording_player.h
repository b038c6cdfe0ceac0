// Plays a recording back: the engine takes every frame's input from the recording instead of its
// backend, and the session's run watch tells what the recorded run reaches. Nothing else plays:
// no built-in player, no seed but the recording's. The session starts the run on its first
// frame (GameSession::StartWithRun), as the recorded run's fresh world did.
#pragma once

#include <cstdint>
#include <string>

#include "gameplay/run_watch.h"
#include "replay/recording.h"

namespace lava {
class Engine;
}

namespace lava::replay {

struct ReplayResult {
    bool ended = false;  // the recorded run ended
    game::RunSummary summary;
    uint64_t framesPlayed = 0;
};

class RecordingPlayer {
  public:
    // On an engine seeded with the recording's seed, with a data folder of its own and the game
    // registered, before the scene loads: puts back the settings and feeds the frames.
    RecordingPlayer(Engine& engine, const Recording& recording);

    // After the scene has loaded: plays until the recorded run (the first the watch sees) ends,
    // the frames run out or the backend asks to quit.
    ReplayResult Play(game::RunWatch& watch);

  private:
    Engine& engine_;
    const Recording& recording_;
    size_t next_ = 0;
};

// How the replay differs from what the recording states, a line each; empty when it matches.
std::string Differences(const Recording& recording, const ReplayResult& replayed);

}  // namespace lava::replay
