// The queue of runs to verify, kept in the runs' own table: a verifier takes the oldest queued
// run and marks it as being verified in one transaction, and stores its outcome, with the
// boards it enters, in another, so a run is verified whole or not at all. A server that stops
// mid-way puts its runs back in the queue as it starts again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/board_index.h"
#include "server/replay_line.h"
#include "server/tickets.h"

namespace lava::server {

class Store;

// A run the verifiers gave up on after this many tries is marked as an error.
inline constexpr int kMaxVerifyAttempts = 3;

struct VerifyJob {
    int64_t runId = 0;
    int64_t playerId = 0;
    int attempt = 0;  // from 1
    int64_t submittedAt = 0;
    Ticket ticket;
    std::string recording;
};

std::optional<VerifyJob> ClaimRun(const Store& store);

// The run is ranked with what its replay reached: the boards it entered, as they changed.
std::vector<BoardChange> MarkVerified(const Store& store, const VerifyJob& job,
                                      const std::string& line, const ReplayedRun& run);
void MarkRejected(const Store& store, const VerifyJob& job, const std::string& reason);
// The verifier failed (crashed, ran past its limits): the run goes back to the queue, or is an
// error once it has had all its tries.
void MarkFailed(const Store& store, const VerifyJob& job, const std::string& reason);

// Runs a stopped server was verifying go back to the queue; their try does not count.
int RequeueInterrupted(const Store& store);

int QueuedRuns(const Store& store);

}  // namespace lava::server
