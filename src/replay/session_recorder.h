// Records a session as it plays: every frame's input from the first on, and at the end of each
// run a recording of the session up to that run's last frame, written to the file asked for and,
// when the run set a new best score, to the data folder's best run with its ghost trail. A run
// that makes the table of the best runs is entered there, its recording kept while it stays in it.
// A daily run never counts as the best run: it keeps its own best of the day. A session with
// nowhere to keep a recording (autoplay in a scratch folder) keeps no input at all: the session's
// input grows with every run, and would only be thrown away.
//
// A run called off from outside (the built-in player's cap of game time) did not end by the
// game's own rules, and what follows it no longer replays from input alone: neither it nor any
// later run of the session is recorded. Nor is any run that ends after the session outgrew what a
// recording may hold.
#pragma once

#include <string>

#include "replay/recording_format.h"

namespace lava {
class Engine;
}

namespace lava::game {
class GhostTrailTaker;
class RunWatch;
struct RunSummary;
}  // namespace lava::game

namespace lava::replay {

struct RecordTargets {
    std::string file{};      // empty: no file of every run
    bool numbered = false;   // each run to the file with its number before the extension
    std::string bestFile{};  // empty: the best run is not kept
    // The best run's ghost trail, taken by this taker, is kept beside the best run.
    std::string ghostFile{};
    const game::GhostTrailTaker* ghostTrails = nullptr;
    // Where the recordings of the table's runs are kept; empty: the table keeps none.
    std::string tableDir{};
};

class SessionRecorder {
  public:
    // After the scene has loaded and before its first frame.
    SessionRecorder(Engine& engine, game::RunWatch& watch, RecordTargets targets);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

  private:
    void Keep(const FrameInput& frame);
    void RunEnded(int number, const game::RunSummary& run);
    void Write(const std::string& path, const std::string& bytes);
    void EnterTable(const game::RunSummary& run, bool daily, const std::string& bytes);

    Engine& engine_;
    game::RunWatch& watch_;
    RecordTargets targets_;
    Recording header_;
    FrameLog log_;
    int bestAtStart_ = 0;
    bool calledOff_ = false;
    bool full_ = false;  // the session outgrew a recording
};

}  // namespace lava::replay
