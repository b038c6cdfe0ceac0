// The server's rules that need no running server: the tolerance of a recording's clock, a
// ticket's life, the verifiers' fence, the bound on the rate limits' table and the boards' order.
#include <gtest/gtest.h>

#include "replay/run_seed.h"
#include "server/board_index.h"
#include "server/boards.h"
#include "server/child_process.h"
#include "server/players.h"
#include "server/rate_limits.h"
#include "server/run_verdict.h"
#include "server/runs.h"
#include "server/store.h"
#include "support/program_run.h"

namespace lava::test {
namespace {

using namespace lava::server;

// The tests call the server's functions directly, without HTTP. Where a rule depends on time, the
// ticket and rate limit tests pass the moment in as a number, so nothing waits; the child process
// test alone measures real time. Tests that need a store open one in a scratch folder, inside a
// block that closes it before the folder is removed. The board test writes its rows straight into
// the tables, then compares what the store and the index give together.
struct ClockCase {
    const char* name;
    double clockSeconds;
    int64_t seenMs;  // between the ticket and the submission
    bool refused;
};

TEST(ServerRulesTest, ARecordingWhoseClockRanSlowIsRefusedPastTheTolerance) {
    // 100 s of recording allow (100 + 15) / 0.9 = 127.8 s between ticket and submission.
    const std::vector<ClockCase> cases = {
        {"as long as the wait", 100, 100000, false},
        {"a run faster than real time, as headless ones are", 100, 5000, false},
        {"just within the allowance", 100, 127000, false},
        {"just past the allowance", 100, 128500, true},
        {"half speed", 100, 200000, true},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFacts facts;
        facts.runNumber = 1;
        // The seed is derived from the same session seed 5 that the ticket carries, so the seeds
        // agree and the clock is what varies between the cases.
        facts.seed = replay::RunSeed(5, 1);
        facts.clockSeconds = c.clockSeconds;
        Ticket ticket;
        ticket.seed = 5;
        ticket.issuedAt = 1000000;
        // Only the distance from issuedAt counts: 127000 ms lies inside the 127.8 s allowed for
        // 100 s of recording, 128500 ms outside.
        const std::string problem = FactsProblem(facts, ticket, ticket.issuedAt + c.seenMs);
        // The check looks for the clock's own wording, so a different problem would not count as a
        // refusal here.
        EXPECT_EQ(problem.find("its clock ran slow") != std::string::npos, c.refused) << problem;
    }
}

TEST(ServerRulesTest, ATicketPastItsLifeRejectsTheRunAtOnce) {
    const std::filesystem::path dir = ScratchFolder("server-rules-ticket");
    {
        const Store store(dir.string());
        const Registration registered = RegisterPlayer(store, "Late");
        const Player player = *PlayerOfToken(store, registered.token);
        const Ticket ticket = IssueTicket(store, player.id, false, 3, 1000);
        // One millisecond past the expiry is enough. The bytes are no recording, yet the reason
        // must name the expiry, so the ticket is judged without regard to them.
        const Submitted late =
            SubmitRun(store, player, ticket.id, "any bytes", ticket.expiresAt + 1);
        // No verifier runs in this test, so the rejection must already be in the store when
        // SubmitRun returns.
        EXPECT_EQ(FindRun(store, late.id)->status, "rejected");
        EXPECT_NE(FindRun(store, late.id)->reason.find("expired"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST(ServerRulesTest, AVerifierProcessHasNoNetworkAndIsKilledAtItsDeadline) {
    const std::filesystem::path dir = ScratchFolder("server-rules-child");
    ChildLimits limits;
    limits.deadline = std::chrono::milliseconds(300);
    // Bash opens a TCP connection for a /dev/tcp path, and the && prints the word only if that
    // worked.
    const ChildResult network = RunChild(
        {"/bin/bash", "-c", "exec 3<>/dev/tcp/127.0.0.1/9 && echo connected"}, {}, dir, limits);
    // The wording matters: with nobody listening, an unblocked attempt would also fail, but with
    // "Connection refused".
    EXPECT_EQ(network.out, "");
    EXPECT_NE(network.err.find("Permission denied"), std::string::npos) << network.err;
    // A local socket is still allowed: the game's libraries may use one.
    const ChildResult local = RunChild({"/usr/bin/python3", "-c",
                                        "import socket; socket.socket(socket.AF_UNIX); "
                                        "print('local')"},
                                       {}, dir, limits);
    EXPECT_EQ(local.out, "local\n") << local.err;

    const auto start = std::chrono::steady_clock::now();
    // The sleep would last 30 s. Returning in under 5 s shows the child was killed, with ample
    // room above the 300 ms deadline for a busy machine.
    const ChildResult stuck = RunChild({"/bin/sleep", "30"}, {}, dir, limits);
    EXPECT_TRUE(stuck.timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    std::filesystem::remove_all(dir);
}

TEST(ServerRulesTest, TheRateLimitsTableStaysBoundedAndFreesQuietClients) {
    // The last argument bounds the table at two clients, so "a" and "b" fill it.
    RateLimiter limiter({1, 2}, 2);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("b", 0));
    // Both buckets are still draining: a third client finds the table full.
    EXPECT_FALSE(limiter.Allow("c", 100));
    // A known client is still served while the table is full. This is its second call, and the
    // third at the same moment is refused because 100 ms have given back too little.
    EXPECT_TRUE(limiter.Allow("a", 100));
    EXPECT_FALSE(limiter.Allow("a", 100));
    // Once the others have filled up again they make room.
    EXPECT_TRUE(limiter.Allow("c", 5000));
}

TEST(ServerRulesTest, BoardsRankByScoreThenEarlierRunAndFollowABetterRun) {
    const std::filesystem::path dir = ScratchFolder("server-rules-board");
    {
        const Store store(dir.string());
        // The index is made while the tables are empty and no Apply announces the rows below, so
        // it has to find them in the store by itself.
        BoardIndex index(store);
        // Players 1..5 with their runs' scores; players 2 and 4 tie, player 2's run first.
        const std::vector<int> scores = {300, 500, 100, 500, 700};
        for (size_t i = 0; i < scores.size(); ++i) {
            // Player and run share one id, so player 2 holds run 2 and player 4 run 4, both with
            // 500 points.
            const int64_t id = int64_t(i) + 1;
            const std::string name = "p" + std::to_string(id);
            store.Db()
                .Query(
                    "INSERT INTO players(id, name, name_key, token_hash, created_at) "
                    "VALUES(?, ?, ?, ?, 0)")
                .Bind(id)
                .Bind(name)
                .Bind(name)
                .Bind(name)
                .Run();
            // Each run has submitted_at 0, so the time cannot settle the tie and the lower run id
            // must.
            store.Db()
                .Query(
                    "INSERT INTO runs(id, player_id, ticket, digest, submitted_at, status, "
                    "floors, best_combo, coins) VALUES(?, ?, '', ?, 0, 'verified', 1, 1, 1)")
                .Bind(id)
                .Bind(id)
                .Bind(name)
                .Run();
            store.Db()
                .Query(
                    "INSERT INTO board_entries(board, player_id, run_id, score) "
                    "VALUES('all-time', ?, ?, ?)")
                .Bind(id)
                .Bind(id)
                .Bind(int64_t(scores[i]))
                .Run();
        }
        const auto names = [&](int64_t from, int count) {
            std::string out;
            for (const BoardRow& row : BoardPage(store, index, "all-time", from, count))
                out += std::to_string(row.rank) + ":" + row.name + " ";
            return out;
        };
        EXPECT_EQ(names(1, 100), "1:p5 2:p2 3:p4 4:p1 5:p3 ");
        // The first number is a rank counted from 1 and the second a count of rows: from rank 3,
        // two rows are ranks 3 and 4.
        EXPECT_EQ(names(3, 2), "3:p4 4:p1 ");
        // Five players are ranked, so a page from rank 6 is empty and not an error.
        EXPECT_EQ(names(6, 10), "");
        // One neighbour on each side of player 1 gives ranks 3, 4 and 5, with the player in the
        // middle.
        const auto around = PlayerRows(store, index, "all-time", 1, 1);
        ASSERT_TRUE(around);
        ASSERT_EQ(around->size(), 3u);
        EXPECT_EQ((*around)[1].name, "p1");
        EXPECT_EQ((*around)[1].rank, 4);
        // The player has no entry on this board, which gives no value instead of an empty list.
        EXPECT_FALSE(PlayerRows(store, index, "daily/2027-01-05", 1, 1));

        // Player 3 climbs to the top with run 6: the store and the index both follow, and
        // telling the index twice changes nothing.
        store.Db()
            .Query(
                "INSERT INTO runs(id, player_id, ticket, digest, submitted_at, status, floors, "
                "best_combo, coins) VALUES(6, 3, '', 'p3b', 0, 'verified', 2, 2, 2)")
            .Run();
        store.Db()
            .Query("UPDATE board_entries SET run_id = 6, score = 900 WHERE player_id = 3")
            .Run();
        // Each key pairs a score with a run id: the old entry, 100 from run 3, gives way to 900
        // from run 6.
        const BoardChange change{"all-time", BoardKey{100, 3}, BoardKey{900, 6}};
        index.Apply(change);
        index.Apply(change);
        EXPECT_EQ(names(1, 100), "1:p3 2:p5 3:p2 4:p4 5:p1 ");
        // With 900 points now above it, player 1 slips from rank 4 to 5; zero neighbours leave
        // just its own row.
        EXPECT_EQ((*PlayerRows(store, index, "all-time", 1, 0))[0].rank, 5);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lava::test
