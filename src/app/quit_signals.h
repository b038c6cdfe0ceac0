// SIGINT, SIGTERM and SIGHUP end the game the way closing its window does: the frame loop stops,
// the last save reaches the disk, a scratch data folder goes, and the program exits with
// 128 + the signal's number, as an exit of its own rather than a death by the signal.
#pragma once

#include <atomic>

namespace lava {

// Installs the handlers. Call it before the backend starts, so SDL keeps its own off them.
void CatchQuitSignals();
// The first signal caught, 0 until one is; for Engine::StopWhenSet.
const std::atomic<int>& QuitSignal();

}  // namespace lava
