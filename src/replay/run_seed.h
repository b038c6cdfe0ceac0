// The seed a session's run plays when it is no daily run: drawn from the session's seed and the
// run's number, so every run has one of its own, and its recording's header names it. A boards
// server checks a recorded run against its ticket's session seed the same way.
#pragma once

#include <cstdint>

namespace lava::replay {

// The seed of the session's run `number` (from 1).
uint64_t RunSeed(uint64_t sessionSeed, int number);

}  // namespace lava::replay
