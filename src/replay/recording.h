// A recorded run: everything it takes to play one run of a session again, from the first frame of
// the fresh world it began on to its end, and what it reached. The recording holds no game state,
// only what came from outside: the run's seed, the settings its world began with, and every
// frame's input.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gameplay/run_watch.h"
#include "platform/backend/backend.h"
#include "platform/engine/frame_input.h"

namespace lava::replay {

// Raised by hand with every change that makes a recorded session play differently: the game's
// rules, the engine's stepping, the content a run meets. The golden runs changing is the sign.
// A recording of another version is refused rather than played into a different run.
inline constexpr uint32_t kSimulationVersion = 3;

// What the run's world began with that changes how it plays.
struct SessionSettings {
    int ctrlMode = 1;  // a CtrlMode value
    // The tutorial step stored for each control mode, whatever it is: the game plays with any,
    // one it does not know as a tutorial not started.
    int slideIntroStep = 0;
    int tapIntroStep = 0;
    // The profile a run meets: the record to beat decides the game-over screen, the purse what the
    // shop sells, the worn skin the pictures.
    int bestScore = 0;
    int coinCount = 0;
    int skinIndex = 0;
    uint32_t ownedSkins = 1;  // bit i: skin i is owned
    float gameSpeed = 1;      // the speed the runs play at, as the player set it
    // The day the session's daily runs play, as YYYYMMDD, and whether the run is a daily one.
    int dailyDay = 19700101;
    bool dailyRun = false;
    // The seed the daily runs play when a boards server's ticket gave one; the day's own else.
    std::optional<uint64_t> worldDailySeed;

    bool operator==(const SessionSettings&) const = default;
};

struct Recording {
    uint32_t simulationVersion = kSimulationVersion;
    uint64_t seed = 0;
    SessionSettings settings;
    ScreenSize screen;  // the game's screen when the scene loaded
    int runNumber = 1;  // the run's number in its session
    game::RunSummary summary;
    // From the first frame of the run's world, which starts the run, to the frame it ended in.
    std::vector<FrameInput> frames;
};

}  // namespace lava::replay
