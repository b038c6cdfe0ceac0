/*
 * Judges a run against its ticket and the speed it was played at, answering with the first refusal
 * that applies or an empty string. FactsProblem needs the recording's stated facts, the ticket and
 * the submission time, while ReplayProblem looks at what the replay itself reported. Neither keeps
 * state, so the same input gives the same answer.
 */
#include "server/run_verdict.h"

#include <cmath>
#include <cstdio>

#include "replay/run_seed.h"

namespace lava::server {
namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

std::string FactsProblem(const RecordingFacts& facts, const Ticket& ticket, int64_t submittedAt) {
    if (!facts.error.empty()) {
        // A version mismatch is named ahead of the raw error, as it tells the player more.
        if (facts.simulationVersion != facts.serverSimulationVersion)
            return "the recording is of simulation version " +
                   std::to_string(facts.simulationVersion) + "; this server plays version " +
                   std::to_string(facts.serverSimulationVersion);
        return "the recording cannot be played: " + facts.error;
    }
    if (ticket.daily) {
        // The world daily run is the one a session starts with, on the ticket's day and seed.
        if (!facts.dailyRun || facts.runNumber != 1)
            return "the recording is not of a world daily run: a daily ticket takes the run a "
                   "session starts with";
        if (facts.day != ticket.day)
            return "the recording plays the daily run of " + facts.day + ", its ticket that of " +
                   ticket.day;
        // worldDailySeed is optional, and an empty one equals no seed, so a recording without a
        // world seed is refused here too.
        if (facts.worldDailySeed != ticket.seed)
            return "the recording's daily run plays " +
                   (facts.worldDailySeed ? "seed " + std::to_string(*facts.worldDailySeed)
                                         : std::string("the day's own seed")) +
                   ", its ticket the world daily seed " + std::to_string(ticket.seed);
    } else if (facts.seed != replay::RunSeed(ticket.seed, facts.runNumber)) {
        // A ticket names the session's seed; each of its runs plays a seed drawn from it.
        return "the recording plays seed " + std::to_string(facts.seed) + ", not the seed of run " +
               std::to_string(facts.runNumber) + " of its ticket's session seed " +
               std::to_string(ticket.seed);
    }
    // gameSpeed is a fraction: 0.85 is reported as 85 %.
    if (facts.gameSpeed < 1)
        return "the run was played at " + std::to_string(int(std::lround(facts.gameSpeed * 100))) +
               " % game speed; the boards rank runs at 100 % only";
    // Both times are milliseconds. For 600000 ms seen, the clock must count at least 600000 * 0.9
    // - 15000 = 525000 ms, or 525 s. Below about 16.7 s seen the bound is negative, so short waits
    // pass.
    const int64_t seen = submittedAt - ticket.issuedAt;
    if (facts.clockSeconds * 1000 < double(seen) * kClockShare - double(kClockAllowanceMs))
        return "the recording's clock counts " + Seconds(facts.clockSeconds) +
               " where the server saw " + Seconds(double(seen) / 1000) +
               " pass between the ticket and the submission: its clock ran slow";
    return {};
}

// Here speed is a whole percentage, unlike the fraction in the recording's facts.
std::string ReplayProblem(const ReplayedRun& run) {
    if (run.speed < 100)
        return "the run was played at " + std::to_string(run.speed) +
               " % game speed; the boards rank runs at 100 % only";
    return {};
}

}  // namespace lava::server
