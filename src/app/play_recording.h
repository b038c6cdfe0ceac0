// --replay and --verify: a recorded run played again from its file, in a fresh data folder, with
// nothing but the recording's seed, settings and frames.
#pragma once

#include "app/command_line.h"

namespace lava {

// Answers the exit code: 0 when the replayed run reached what the recording states, 1 when it
// did not or the recording was refused, with the reason on stderr. --verify prints the run's line
// on stdout and nothing else; --replay plays in a window unless `headless`.
int PlayRecording(const CommandLine& commandLine, bool headless);

}  // namespace lava
