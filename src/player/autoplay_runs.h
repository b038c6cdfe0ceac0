// Autoplay runs one after the other, started from the home menu the way a player starts one and
// taken back home from the game-over screen. Each run ends at its game over, or at the cap of
// game time. Headless, the program prints one line per finished run and stops after the last.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/component.h"

namespace lava::game {

struct RunSummary {
    int floors = 0;  // floors climbed in the run
    int score = 0;
    int bestCombo = 0;
    int coins = 0;  // coins added to the purse during the run
    uint64_t frames = 0;
};

class AutoplayRuns : public Component {
  public:
    static constexpr float kRunCapSeconds = 20 * 60;

    void OnFrame() override;

    // Runs to play; 0 keeps playing (the attract mode in a window).
    int runs = 0;
    // Called as each run ends, with its number from 1.
    std::function<void(int, const RunSummary&)> onRunEnded;
    // Called once after the last run.
    std::function<void()> onAllRunsEnded;

    const std::vector<RunSummary>& Finished() const { return finished; }

  private:
    enum class Phase { AtHome, Running, GameOver, Done };

    void AtHome();
    void WhileRunning();
    void AtGameOver();
    void EndRun();

    Phase phase = Phase::AtHome;
    RunSummary current;
    int coinsAtStart = 0;
    float runStartTime = 0;
    std::vector<RunSummary> finished;
};

}  // namespace lava::game
