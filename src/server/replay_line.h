// The line `lava-leap --verify` prints for the run it replayed, read back into its numbers:
// "run 1: floors 286 score 2260 best_combo 8 coins 336 frames 25646", with " speed 80" after it
// when the run played below full speed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lava::server {

struct ReplayedRun {
    int floors = 0;
    int score = 0;
    int bestCombo = 0;
    int coins = 0;
    uint64_t frames = 0;
    int speed = 100;  // the lowest game speed of the run, in percent
};

// Nothing when the text is not one such line.
std::optional<ReplayedRun> ParseReplayLine(const std::string& line);

}  // namespace lava::server
