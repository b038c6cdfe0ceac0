// kill -9 of the server at any moment during submissions and verifications: every run it
// answered 202 for is verified and ranked once it starts again, and none is left half-verified.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "server/boards_server.h"

namespace lava::test {
namespace {

using nlohmann::json;

// Both tests drive a real server process through BoardsServer and judge it by its HTTP answers.
// The first records its runs beforehand, then submits them from a second thread while the main
// thread kills the server after a short random wait. The ids of accepted runs are kept across
// restarts, and after the last restart the rest are submitted and each id is followed to its
// verdict. The second gives the server a script in place of the game, so that each verification
// dies.
constexpr int kSeeds = 6;
// An upper bound: the rounds end early once each recording has been accepted, and what is left
// after the eighth is sent without a kill.
constexpr int kRounds = 8;

TEST(ServerFaultTest, EveryRunAnswered202IsRankedAfterKillNineAndARestart) {
    const std::filesystem::path dir = ScratchFolder("server-fault");
    std::vector<std::string> recordings;
    {
        std::vector<std::unique_ptr<Program>> games;
        for (int seed = 1; seed <= kSeeds; ++seed)
            games.push_back(std::make_unique<Program>(
                std::string(LAVA_GAME_BINARY) + " --headless --autoplay --runs 1 --seed " +
                std::to_string(seed) + " --record " +
                (dir / (std::to_string(seed) + ".lavarec")).string() + " >/dev/null 2>&1"));
        // A recording is read only after its game has finished, since before that the file may be
        // missing or incomplete.
        for (auto& game : games) game->Finish();
        for (int seed = 1; seed <= kSeeds; ++seed)
            recordings.push_back(ReadFile(dir / (std::to_string(seed) + ".lavarec")));
    }
    BoardsServer server(dir / "data");
    const std::string token = server.Register("Survivor");
    ASSERT_FALSE(token.empty());

    // A set, because a recording whose answer was lost is sent again and may come back with an id
    // already noted.
    std::set<int64_t> answered;
    size_t next = 0;
    // The fixed seed repeats the same waits in each execution, though what the server is doing at
    // those moments still varies.
    std::mt19937 random(7);
    for (int round = 0; round < kRounds && next < recordings.size(); ++round) {
        // The constructor has already started the server for round 0. Start also replaces the
        // client, so no submitter may be running here.
        if (round > 0) server.Start();
        std::atomic<bool> stop = false;
        std::thread submitter([&] {
            // Only the submitter touches next and answered while it runs; the main thread looks at
            // them again after the join.
            while (!stop && next < recordings.size()) {
                const json ticket = server.Ticket(token, {{"seed", int(next) + 1}});
                if (!ticket.contains("ticket")) return;
                const auto res = server.Submit(token, ticket["ticket"], recordings[next]);
                // Without a 202 the server has promised nothing, so next stays put and the same
                // recording is tried again later.
                if (!res || res->status != 202) return;
                answered.insert(json::parse(res->body).at("id").get<int64_t>());
                ++next;
            }
        });
        // Somewhere in the submissions or in the verifications that follow them.
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        // The kill comes before the stop flag, so that it can cut a request in two instead of
        // waiting for the submitter to finish.
        server.Kill(SIGKILL);
        stop = true;
        submitter.join();
    }
    server.Start();
    while (next < recordings.size()) {
        const json ticket = server.Ticket(token, {{"seed", int(next) + 1}});
        const auto res = server.Submit(token, ticket["ticket"], recordings[next]);
        ASSERT_TRUE(res && res->status == 202);
        answered.insert(json::parse(res->body).at("id").get<int64_t>());
        ++next;
    }

    ASSERT_EQ(answered.size(), recordings.size());
    // The offset 7 is the length of " score ": in a line with " score 340 best_combo", stoi starts
    // at the 3 and stops at the blank, giving 340.
    int best = -1;
    for (const int64_t id : answered) {
        const json run = server.Settled(id);
        EXPECT_EQ(run["status"], "verified") << run.dump();
        const auto at = run.value("line", "").find(" score ");
        if (at != std::string::npos)
            best = std::max(best, std::stoi(run["line"].get<std::string>().substr(at + 7)));
    }
    // All runs belong to one player, so the board holds a single row with the best of their
    // scores.
    const json board = server.Get("/v1/boards/all-time");
    ASSERT_EQ(board["rows"].size(), 1u) << board.dump();
    EXPECT_EQ(board["rows"][0]["score"], best);
    server.Kill(SIGTERM);
    std::filesystem::remove_all(dir);
}

TEST(ServerFaultTest, AVerifierThatCrashesIsReplacedAndItsRunIsAnErrorAfterThreeTries) {
    const std::filesystem::path dir = ScratchFolder("server-crash");
    const RecordedRun run = RecordRun(dir, 4);
    // A game that crashes on every replay.
    const std::filesystem::path crashing = dir / "crashing-game";
    {
        // The inner block closes the script before the server can run it: Linux refuses to execute
        // a file still open for writing.
        std::ofstream script(crashing);
        script << "#!/bin/sh\necho \"$$\" >> " << (dir / "tries").string() << "\nkill -SEGV $$\n";
    }
    std::filesystem::permissions(crashing, std::filesystem::perms::owner_all);
    BoardsServer server(dir / "data", crashing.string());
    const std::string token = server.Register("Unlucky");
    const json ticket = server.Ticket(token, {{"seed", 4}});
    const auto res = server.Submit(token, ticket["ticket"], run.bytes);
    ASSERT_TRUE(res && res->status == 202);
    const json settled = server.Settled(json::parse(res->body).at("id"));
    // The status is "error", not "rejected": the recording is genuine and it is the game that
    // failed.
    EXPECT_EQ(settled["status"], "error") << settled.dump();
    EXPECT_NE(settled.value("reason", "").find("failed 3 times"), std::string::npos)
        << settled.dump();
    EXPECT_NE(settled.value("reason", "").find("signal 11"), std::string::npos) << settled.dump();
    // Three processes, each of its own.
    std::istringstream tries(ReadFile(dir / "tries"));
    // The script writes its process id once per start, and the set drops repeats, so three entries
    // mean three separate processes.
    std::set<std::string> pids{std::istream_iterator<std::string>(tries), {}};
    EXPECT_EQ(pids.size(), 3u);
    server.Kill(SIGTERM);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lava::test
