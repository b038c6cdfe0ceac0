// The game played online through --server: a headless session of the built-in player registers
// once, takes a ticket for its run, submits the run and prints its verdict; a world daily run
// plays its ticket's seed; with the server down the run still plays, and says so.
#include <gtest/gtest.h>

#include "server/boards_server.h"

namespace lava::test {
namespace {

std::string Game(const std::string& arguments) {
    Program game(std::string(LAVA_GAME_BINARY) + " --headless --autoplay --runs 1 " + arguments +
                 " 2>&1");
    game.Finish();
    return game.out;
}

TEST(ServerOnlineTest, ARunPlayedOnlineIsVerifiedAndTheNameRegisteredOnce) {
    const std::filesystem::path dir = ScratchFolder("server-online");
    {
        BoardsServer server(dir / "boards");
        const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
        const std::string data = (dir / "player").string();
        const std::string first =
            Game("--seed 3 --data-dir " + data + " --server " + url + " --name Online");
        EXPECT_NE(first.find("online: registered Online"), std::string::npos) << first;
        const size_t line = first.find("run 1: ");
        ASSERT_NE(line, std::string::npos) << first;
        const std::string runLine = first.substr(line, first.find('\n', line) - line);
        EXPECT_NE(first.find("online: run 1 verified: " + runLine), std::string::npos) << first;

        // The token is kept in a file of its own, never in the profile.
        EXPECT_TRUE(std::filesystem::exists(dir / "player" / "boards_player.json"));
        EXPECT_EQ(ReadFile(dir / "player" / "settings.json").find("token"), std::string::npos);

        const std::string second =
            Game("--seed 4 --data-dir " + data + " --server " + url + " --name Online");
        EXPECT_EQ(second.find("registered"), std::string::npos) << second;
        EXPECT_NE(second.find("online: run 1 verified"), std::string::npos) << second;
        const nlohmann::json board = server.Get("/v1/boards/all-time");
        ASSERT_EQ(board["rows"].size(), 1u) << board.dump();
        EXPECT_EQ(board["rows"][0]["name"], "Online");

        // The world daily run plays the seed of its ticket, whatever the session's own, and
        // two players meet the same shaft: the same built-in player reaches the same line.
        const std::string daily =
            Game("--daily --data-dir " + data + " --server " + url + " --name Online");
        const std::string other = Game("--daily --data-dir " + (dir / "other").string() +
                                       " --server " + url + " --name Other");
        const size_t at = daily.find("online: run 1 verified: ");
        ASSERT_NE(at, std::string::npos) << daily;
        const std::string verdict = daily.substr(at, daily.find('\n', at) - at);
        EXPECT_NE(other.find(verdict), std::string::npos) << other;
        const nlohmann::json today = server.Get("/v1/boards/daily/today");
        ASSERT_EQ(today["rows"].size(), 2u) << today.dump();
        EXPECT_EQ(today["rows"][0]["name"], "Online");
        EXPECT_EQ(today["rows"][1]["name"], "Other");
        // The same day played offline is the day's own shaft, not the world's.
        EXPECT_EQ(Game("--daily --data-dir " + (dir / "offline").string()).find(verdict.substr(24)),
                  std::string::npos);
    }
    // Nobody listens on port 1: the run plays offline all the same.
    const std::string offline = Game("--seed 3 --data-dir " + (dir / "alone").string() +
                                     " --server http://127.0.0.1:1 --name Alone");
    EXPECT_NE(offline.find("run 1: "), std::string::npos) << offline;
    EXPECT_NE(offline.find("online: cannot register Alone"), std::string::npos) << offline;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lava::test
