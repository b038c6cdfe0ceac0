// Records a session's runs as they play. Each run begins on a fresh world of its own, and its
// recording holds that run alone: the header the world began with (the run's seed, the settings
// and profile fields that change a run, the screen) and every frame's input from the world's
// first frame to the run's last. At the end of each run the recording is written to the file
// asked for and, when the run set a new best score, to the data folder's best run with its ghost
// trail. A run that makes the table of the best runs is entered there, its recording kept while
// it stays in it. A daily run never counts as the best run: it keeps its own best of the day. A
// session with nowhere to keep a recording (autoplay in a scratch folder) keeps no input at all.
//
// A run called off from outside (the built-in player's cap of game time) did not end by the
// game's own rules: it is not recorded. A run that began on no fresh world (none of a session's
// do; a test may start one by hand) has no header to replay it from: it is not recorded either.
// Nor is a run longer than a recording may hold.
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

    // A fresh world has loaded for a run (a daily one when `daily`), before its first frame:
    // the next recording begins here. The trails are the new world's taker.
    void FreshWorld(bool daily, const game::GhostTrailTaker* trails);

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
    bool fresh_ = false;  // the world under way was made for the run it plays
    bool full_ = false;   // the run outgrew a recording
};

}  // namespace lava::replay
