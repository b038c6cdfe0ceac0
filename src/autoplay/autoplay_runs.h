// Autoplay runs one after the other, started from the home menu the way a player starts one and
// taken back home from the game-over screen. Each run ends at its game over, or at the cap of
// game time. A run that cannot start, or that climbs nothing, is given up with the reason, so a
// damaged scene or template never plays on until the cap. The session's run watch tells when a
// run began and ended and what it reached.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gameplay/run_watch.h"
#include "platform/scene/component.h"

namespace lava {
class Engine;
}

namespace lava::game {

class AutoplayRuns : public Component {
  public:
    static constexpr double kRunCapSeconds = 20 * 60;
    // Menu buttons are pressed again after this many frames while they do not answer yet.
    static constexpr uint64_t kRetryFrames = 10;
    // Game seconds the start button may take to start a run, and a run to climb its first floor;
    // the player climbs within a second or two.
    static constexpr double kNoStartSeconds = 10;
    static constexpr double kNoClimbSeconds = 60;

    void OnFrame() override;

    // Runs to play; 0 keeps playing (the attract mode in a window).
    int runs = 0;
    double runCapSeconds = kRunCapSeconds;
    // Called as each run ends, with its number from 1.
    std::function<void(int, const RunSummary&)> onRunEnded;
    // Called once, after the last run.
    std::function<void()> onAllRunsEnded;
    // Called once instead, with the reason, when the runs cannot go on.
    std::function<void(const std::string&)> onCannotPlay;
    // The session's run watch; StartAutoplay sets it.
    RunWatch* watch = nullptr;

    const std::vector<RunSummary>& Finished() const { return watch->Finished(); }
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

    Phase phase = Phase::AtHome;
    double homeSince = 0;
    uint64_t nextPressFrame = 0;
};

// Puts the autoplay player and its runs on an object of their own in the loaded scene, after the
// session's run watch; runs 0 plays on for ever.
AutoplayRuns& StartAutoplay(Engine& engine, int runs);

}  // namespace lava::game
