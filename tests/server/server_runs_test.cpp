// The real server on a free port: a seeded run of the built-in player, recorded by the game, is
// submitted, verified by replaying it and ranked with the line the replay printed; and every
// kind of bad submission is refused with its reason.
#include <gtest/gtest.h>

#include <functional>

#include "replay/recording_format.h"
#include "server/boards_server.h"
#include "support/case_names.h"

namespace lava::test {
namespace {

using nlohmann::json;

// The tests share one server and one genuine recording, made once for the suite, and register
// players under names of their own. A submission goes from ticket to upload to a polled verdict,
// which is compared with what the game printed or with the expected reason. Forged recordings come
// from here: the bytes are decoded, changed by the callback and encoded again, so that they are
// still well formed and it is their content that must give them away.
std::string Edited(const std::string& bytes, const std::function<void(replay::Recording&)>& edit) {
    replay::DecodedRecording decoded = replay::DecodeRecording(bytes);
    EXPECT_EQ(decoded.error, "");
    edit(decoded.recording);
    return replay::EncodeRecording(decoded.recording);
}

// Recording a run and starting a server are slow, so both are done once per suite. The price is
// shared state: players, runs and boards of one test are visible to the next.
class ServerRunsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The folder comes first, since the recording and the server's data are both placed in it.
        dir_ = new std::filesystem::path(ScratchFolder("server-runs"));
        run_ = new RecordedRun(RecordRun(*dir_, 11));
        server_ = new BoardsServer(*dir_ / "data");
    }
    static void TearDownTestSuite() {
        // Deleting the server ends its process and waits for it, so nothing is still using the
        // folder when it is removed.
        delete server_;
        std::filesystem::remove_all(*dir_);
        delete run_;
        delete dir_;
    }

    // Plain pointers let setup and teardown decide when the objects live, instead of program start
    // and exit.
    static std::filesystem::path* dir_;
    static RecordedRun* run_;
    static BoardsServer* server_;
};
std::filesystem::path* ServerRunsTest::dir_;
RecordedRun* ServerRunsTest::run_;
BoardsServer* ServerRunsTest::server_;

TEST_F(ServerRunsTest, ASeededRunIsVerifiedAndRankedWithItsReplayedLine) {
    // The port stays 0 when the server printed no address, which would make each later call fail
    // for an unclear reason.
    ASSERT_NE(server_->Port(), 0);
    ASSERT_TRUE(run_->line.starts_with("run 1: ")) << run_->line;
    const std::string token = server_->Register("Climber");
    ASSERT_FALSE(token.empty());
    // The seed must be the one the shared recording was made with, or the run would be rejected.
    const json ticket = server_->Ticket(token, {{"seed", 11}});
    ASSERT_EQ(ticket.value("seed", 0), 11);

    const auto accepted = server_->Submit(token, ticket["ticket"], run_->bytes);
    ASSERT_TRUE(accepted);
    // 202 means only that the run was taken in; the verdict comes later, so Settled asks again
    // until the run is no longer queued.
    ASSERT_EQ(accepted->status, 202) << accepted->body;
    const int64_t id = json::parse(accepted->body).at("id");
    const json run = server_->Settled(id);
    EXPECT_EQ(run["status"], "verified") << run.dump();
    EXPECT_EQ(run["line"], run_->line);

    // The same file again is the same run, whatever ticket of its player comes with it.
    const json again = server_->Ticket(token, {{"seed", 11}});
    // The bytes decide which run this is: the fresh ticket does not make a second one.
    const auto twice = server_->Submit(token, again["ticket"], run_->bytes);
    ASSERT_TRUE(twice);
    EXPECT_EQ(json::parse(twice->body).at("id"), id);

    // Another player's copy of it is refused: the run stays its player's.
    const std::string copier = server_->Register("Copier");
    const auto copied =
        server_->Submit(copier, server_->Ticket(copier, {{"seed", 11}})["ticket"], run_->bytes);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->status, 409) << copied->body;

    const json board = server_->Get("/v1/boards/all-time");
    // This counts on no other test of the suite getting a run verified, as another player's run
    // would add a row.
    ASSERT_EQ(board["rows"].size(), 1u) << board.dump();
    const json& row = board["rows"][0];
    EXPECT_EQ(row["rank"], 1);
    EXPECT_EQ(row["name"], "Climber");
    EXPECT_EQ(row["run"], id);
    // The row's numbers are put back into the game's own wording and compared with the printed
    // line up to " frames", as the row is not checked for what follows.
    EXPECT_EQ("run 1: floors " + std::to_string(int(row["floors"])) + " score " +
                  std::to_string(int(row["score"])) + " best_combo " +
                  std::to_string(int(row["best_combo"])) + " coins " +
                  std::to_string(int(row["coins"])),
              run_->line.substr(0, run_->line.find(" frames")));
    // The player is found whatever the case of the name, and as the only one on the board has the
    // same rows as the whole board.
    EXPECT_EQ(server_->Get("/v1/boards/all-time?player=CLIMBER")["rows"], board["rows"]);

    const auto download = server_->Client().Get("/v1/runs/" + std::to_string(id) + "/recording");
    ASSERT_TRUE(download);
    EXPECT_EQ(download->body, run_->bytes);
}

// A case names only the kind of ticket; the ticket itself is fetched when the case runs, because
// each submission needs one that is still unused.
enum class TicketKind { Seed11, Seed12, Daily, OtherPlayers, Used, Unknown, None };
// None becomes an empty token, for which Submit leaves out the Authorization header; Wrong sends a
// token no player was given.
enum class TokenKind { Own, None, Wrong };

struct BadSubmission {
    std::string name;
    TicketKind ticket;
    TokenKind token;
    std::function<std::string(const std::string&)> body;  // from the genuine recording
    // With 202 the run is taken in and rejected afterwards; any other status refuses the upload
    // itself, and no run is looked up.
    int httpStatus;
    std::string reason;  // in the run's reason, or the answer's error
};

TEST_F(ServerRunsTest, BadSubmissionsAreRefusedWithTheirReasons) {
    const std::string own = server_->Register("Forger");
    // This player submits nothing and is there to own the ticket that Forger tries to use.
    const std::string other = server_->Register("Bystander");
    ASSERT_FALSE(own.empty());
    // Every body differs, so none is taken for a run submitted before.
    const auto junk = [](const std::string& text) {
        // The text is captured by value, since the returned function is called long after junk has
        // returned.
        return [text](const std::string&) { return "junk: " + text; };
    };
    const std::vector<BadSubmission> cases = {
        {"an edited summary with a re-sealed checksum", TicketKind::Seed11, TokenKind::Own,
         [](const std::string& b) {
             // Only the claimed score changes, not the play, so a replay arrives at the old score
             // and contradicts the summary.
             return Edited(b, [](replay::Recording& r) { r.summary.score += 1000; });
         },
         202, "does not verify"},
        {"another simulation version", TicketKind::Seed11, TokenKind::Own,
         [](const std::string& b) {
             // The increment gives kSimulationVersion + 1, the same number the expected reason is
             // built from.
             return Edited(b, [](replay::Recording& r) { ++r.simulationVersion; });
         },
         202, "simulation version " + std::to_string(replay::kSimulationVersion + 1)},
        {"a run slowed to half speed", TicketKind::Seed11, TokenKind::Own,
         [](const std::string& b) {
             return Edited(b, [](replay::Recording& r) { r.settings.gameSpeed = 0.5f; });
         },
         202, "50 % game speed"},
        {"the seed of another ticket", TicketKind::Seed12, TokenKind::Own,
         [](const std::string& b) {
             // The best score is changed just to make the bytes new; the genuine ones may already
             // be another player's run. The fault under test is seed 11 sent with a ticket for
             // seed 12.
             return Edited(b, [](replay::Recording& r) { r.settings.bestScore += 1; });
         },
         202, "not the seed of run 1 of its ticket's session seed 12"},
        {"a daily ticket for a run of a chosen seed", TicketKind::Daily, TokenKind::Own,
         [](const std::string& b) {
             // Adding 2 where the case before added 1 keeps the two bodies different.
             return Edited(b, [](replay::Recording& r) { r.settings.bestScore += 2; });
         },
         202, "not of a world daily run"},
        {"another player's ticket", TicketKind::OtherPlayers, TokenKind::Own, junk("other"), 202,
         "another player's"},
        {"a used ticket", TicketKind::Used, TokenKind::Own, junk("used"), 202, "already used"},
        {"an unknown ticket", TicketKind::Unknown, TokenKind::Own, junk("unknown"), 202, "unknown"},
        {"junk", TicketKind::Seed11, TokenKind::Own, junk("junk"), 202,
         "not a recording of this game"},
        {"over the size limit", TicketKind::Seed11, TokenKind::Own,
         [](const std::string&) { return std::string(2 * 1024 * 1024 + 1, 'x'); }, 413,
         "size limit"},
        {"no ticket", TicketKind::None, TokenKind::Own, junk("no ticket"), 400, "no ticket"},
        {"no token", TicketKind::Seed11, TokenKind::None, junk("no token"), 401, "no token"},
        {"a wrong token", TicketKind::Seed11, TokenKind::Wrong, junk("wrong token"), 401,
         "no player's"},
    };
    for (const BadSubmission& bad : cases) {
        SCOPED_TRACE(bad.name);
        std::string ticket;
        switch (bad.ticket) {
            case TicketKind::Seed11:
                ticket = server_->Ticket(own, {{"seed", 11}})["ticket"];
                break;
            case TicketKind::Seed12:
                ticket = server_->Ticket(own, {{"seed", 12}})["ticket"];
                break;
            case TicketKind::Daily:
                ticket = server_->Ticket(own, {{"daily", true}})["ticket"];
                break;
            case TicketKind::OtherPlayers:
                ticket = server_->Ticket(other, {{"seed", 11}})["ticket"];
                break;
            case TicketKind::Used: {
                ticket = server_->Ticket(own, {{"seed", 11}})["ticket"];
                // The first submission spends the ticket. Its body differs from the case's own, so
                // the second is a new run and not a repeat of this one.
                const auto first = server_->Submit(own, ticket, "junk: first use");
                ASSERT_TRUE(first && first->status == 202);
                break;
            }
            case TicketKind::Unknown:
                ticket = std::string(32, '0');
                break;
            case TicketKind::None:
                // The ticket stays empty, and Submit then sends no ticket header at all.
                break;
        }
        const std::string token = bad.token == TokenKind::Own    ? own
                                  : bad.token == TokenKind::None ? ""
                                                                 : std::string(64, 'a');
        const auto answer = server_->Submit(token, ticket, bad.body(run_->bytes));
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, bad.httpStatus) << answer->body;
        const json body = json::parse(answer->body);
        // An upload refused outright has no run id to follow, so its reason is in the answer's
        // error field.
        if (bad.httpStatus != 202) {
            EXPECT_NE(body.value("error", "").find(bad.reason), std::string::npos) << body.dump();
            continue;
        }
        const json run = server_->Settled(body.at("id"));
        EXPECT_EQ(run["status"], "rejected") << run.dump();
        EXPECT_NE(run.value("reason", "").find(bad.reason), std::string::npos) << run.dump();
    }
    // None of them reached a board.
    const json board = server_->Get("/v1/boards/all-time");
    // The rows are searched instead of expecting an empty board, because an earlier test may have
    // ranked its own player.
    for (const json& row : board["rows"]) EXPECT_NE(row["name"], "Forger");
}

struct NameCase {
    std::string name;
    std::string tried;
    int httpStatus;
    std::string error;
};

TEST_F(ServerRunsTest, NamesThatBreakTheRulesAreRefusedWithAClearReason) {
    // The name must exist before the cases run: "tAKEN" is refused with 409 only because this one
    // is registered.
    ASSERT_FALSE(server_->Register("Taken").empty());
    const std::vector<NameCase> cases = {
        {"Chinese letters", "熔岩跳跃者", 201, ""},
        {"letters digits and marks", "Zoë_-9", 201, ""},
        {"empty", "", 400, "empty"},
        {"seventeen characters", "abcdefghijklmnopq", 400, "at most 16"},
        {"a space", "two words", 400, "blank"},
        {"a control character", "tab\there", 400, "control character"},
        {"a Hangul filler as padding", "Taken\u3164", 400, "blank or invisible"},
        {"a zero-width space", "Tak\u200Ben", 400, "blank or invisible"},
        {"punctuation", "who?", 400, "only letters"},
        {"another's name in other case", "tAKEN", 409, "taken"},
        {"broken UTF-8", "\xC3(", 400, "JSON"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Text that is not UTF-8 cannot be put in JSON by a writer: it goes as it is.
        const bool utf8 = c.error != "JSON";
        const std::string body =
            utf8 ? json{{"name", c.tried}}.dump() : "{\"name\":\"" + c.tried + "\"}";
        const auto answer = server_->Client().Post("/v1/players", body, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.httpStatus) << answer->body;
        // A 201 answer has no error to compare; its cases carry an empty text.
        if (c.httpStatus != 201) {
            EXPECT_NE(json::parse(answer->body).value("error", "").find(c.error), std::string::npos)
                << answer->body;
        }
    }
}

}  // namespace
}  // namespace lava::test
