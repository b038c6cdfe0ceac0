// Autoplay runs one after the other, started from the home menu the way a player starts one and
// taken back home from the game-over screen. Each run ends at its game over, or at the cap of
// game time. A run that cannot start, or that climbs nothing, is given up with the reason, so a
// damaged scene or template never plays on until the cap. The session's run watch tells when a
// run began and ended and what it reached. The runs outlive the worlds their runs begin on: each
// world gets the built-in player and the runs' step anew.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/run_watch.h"

namespace lava {
class Engine;
}

namespace lava::game {

class AutoPlayer;

class AutoplayRuns {
  public:
    static constexpr double kRunCapSeconds = 20 * 60;
    // Menu buttons are pressed again after this many frames while they do not answer yet.
    static constexpr uint64_t kRetryFrames = 10;
    // Game seconds the start button may take to start a run, and a run to climb its first floor;
    // the player climbs within a second or two.
    static constexpr double kNoStartSeconds = 10;
    static constexpr double kNoClimbSeconds = 60;

    AutoplayRuns(Engine& engine, RunWatch& watch, int runs)
        : runs(runs), engine_(engine), watch_(watch) {}
    AutoplayRuns(const AutoplayRuns&) = delete;
    AutoplayRuns& operator=(const AutoplayRuns&) = delete;

    // Puts the built-in player and the runs' step into the scene just loaded, after the run
    // watch's step; the runs go on there from home. Every world of the session enters it (the
    // session's OnEveryWorld).
    void EnterWorld();
    // Once a frame, from the step.
    void OnFrame();

    // Runs to play; 0 keeps playing (the attract mode in a window).
    int runs = 0;
    double runCapSeconds = kRunCapSeconds;
    // Called once, after the last run.
    std::function<void()> onAllRunsEnded;
    // Called once instead, with the reason, when the runs cannot go on.
    std::function<void(const std::string&)> onCannotPlay;
    const std::vector<RunSummary>& Finished() const { return watch_.Finished(); }
    // The built-in player of the world under way; nullptr before EnterWorld.
    const AutoPlayer* Player() const;
    bool Done() const { return phase == Phase::Done; }

  private:
    enum class Phase { AtHome, Running, GameOver, Done };

    void AtHome();
    void WhileRunning();
    void AtGameOver();
    void CheckDone();
    void GiveUp(const std::string& why);
    // The file of one of the game's templates, for the reasons given up with.
    std::string TemplateFile(bool player) const;
    // Presses a menu button by its path under the screens' root, at most every kRetryFrames.
    void Press(const char* path);

    Engine& engine_;
    RunWatch& watch_;
    Phase phase = Phase::AtHome;
    double homeSince = 0;
    uint64_t nextPressFrame = 0;
};

}  // namespace lava::game
