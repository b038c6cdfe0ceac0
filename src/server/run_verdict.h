// Whether a verified replay may be ranked: the rules a run meets beyond replaying to the line
// its recording states. Each refusal is a sentence the run's owner can read.
#pragma once

#include <cstdint>
#include <string>

#include "server/recording_facts.h"
#include "server/replay_line.h"
#include "server/tickets.h"

namespace lava::server {

// A recording's clock may count this share of the time the server saw pass between the ticket
// and the submission, less an allowance for the network and the game's start; a clock that
// counts less ran slow, and the run was played slowed down.
inline constexpr double kClockShare = 0.9;
inline constexpr int64_t kClockAllowanceMs = 15000;

// The refusal the recording's own facts call for before any replay; empty when there is none.
std::string FactsProblem(const RecordingFacts& facts, const Ticket& ticket, int64_t submittedAt);

// The refusal the replayed run calls for; empty when it may be ranked.
std::string ReplayProblem(const ReplayedRun& run);

}  // namespace lava::server
