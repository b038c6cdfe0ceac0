// The settings a run's world begins with, taken from the profile and the settings store as the
// world is made for a recorded run, and put back into a fresh store before its replay loads the
// scene.
#pragma once

#include "replay/recording.h"

namespace lava {
class Engine;
}

namespace lava::replay {

// After the scene has loaded and before its first frame, when the game has brought the stored
// profile into range.
SessionSettings TakeSessionSettings(Engine& engine);

// Into the engine's fresh data folder, after the game is registered and before the scene loads,
// so the scene starts from the same profile as the recorded session did.
void PutSessionSettings(Engine& engine, const SessionSettings& settings);

}  // namespace lava::replay
