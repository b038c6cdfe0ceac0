/*
 * Reads the line word by word: the head "run N:" first, then pairs of a name and a number, in
 * whatever order they come.
 */
#include "server/replay_line.h"

#include <sstream>

namespace lava::server {

std::optional<ReplayedRun> ParseReplayLine(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int number = 0;
    // The run's number is read but not kept. The colon must follow it directly, so "run 1 :" is
    // refused.
    if (!(in >> word >> number) || word != "run" || in.get() != ':') return std::nullopt;
    ReplayedRun run;
    bool seen[5] = {};
    while (in >> word) {
        int64_t value = 0;
        if (!(in >> value) || value < 0) return std::nullopt;
        if (word == "floors") {
            run.floors = int(value), seen[0] = true;
        } else if (word == "score") {
            run.score = int(value), seen[1] = true;
        } else if (word == "best_combo") {
            run.bestCombo = int(value), seen[2] = true;
        } else if (word == "coins") {
            run.coins = int(value), seen[3] = true;
        } else if (word == "frames") {
            run.frames = uint64_t(value), seen[4] = true;
        } else if (word == "speed") {
            // Sets no flag in seen, because the speed may be left out and then stays at 100.
            run.speed = int(value);
        } else {
            return std::nullopt;
        }
    }
    for (const bool field : seen)
        if (!field) return std::nullopt;
    return run;
}

}  // namespace lava::server
