// What the program makes of the machine it starts on: a display that is named but cannot be
// reached is no display (one warning, then the headless demo), and autoplay plays without a home
// folder, while a game that keeps the player's data still asks for one, saying what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/case_names.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ScratchFolder;

int LinesStartingWith(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.rfind(start, 0) == 0;
    return count;
}

const std::regex kRunLine("(^|\n)run 1: floors [1-9][0-9]* score [0-9]+ ");

struct DisplayCase {
    std::string name;
    std::string environment;  // for `env`, with {dir} standing for a scratch folder
};

class UnreachableDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(UnreachableDisplayTest, WarnsOnceAndPlaysTheHeadlessDemo) {
    // A display number no X server of this machine answers to.
    const std::string display = ":" + std::to_string(200 + getpid() % 500);
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X" + display.substr(1)));
    const fs::path dir = ScratchFolder("display-" + GetParam().name);
    std::string environment =
        std::regex_replace(GetParam().environment, std::regex("\\{dir\\}"), dir.string());
    environment = std::regex_replace(environment, std::regex("\\{display\\}"), display);
    // The tests' own SDL_VIDEODRIVER would hide the display from the program.
    Program program("env -u SDL_VIDEODRIVER " + environment + " " + LAVA_GAME_BINARY +
                    " --runs 1 --seed 2 --data-dir " + dir.string() + " 2>&1");
    program.Finish();
    fs::remove_all(dir);
    EXPECT_EQ(program.exitCode, 0) << program.out;
    EXPECT_EQ(LinesStartingWith(program.out, "lava-leap: the display"), 1) << program.out;
    EXPECT_EQ(LinesStartingWith(program.out, "lava-leap:"), 1) << program.out;
    EXPECT_TRUE(std::regex_search(program.out, kRunLine)) << program.out;
}

INSTANTIATE_TEST_SUITE_P(
    Displays, UnreachableDisplayTest,
    ::testing::Values(DisplayCase{"x11", "-u WAYLAND_DISPLAY DISPLAY={display}"},
                      DisplayCase{"stale_wayland",
                                  "-u DISPLAY WAYLAND_DISPLAY=wayland-lava-gone "
                                  "XDG_RUNTIME_DIR={dir}"},
                      DisplayCase{"both",
                                  "DISPLAY={display} WAYLAND_DISPLAY=wayland-lava-gone "
                                  "XDG_RUNTIME_DIR={dir}"}),
    lava::test::CaseName{});

// A user with no passwd entry and no HOME, as a service or a container may run the game.
class NoHomeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "takes root, to run as a user with no passwd entry";
    }
    static std::string AsNobodyKnown(const std::string& arguments) {
        return "cd / && env -u HOME -u XDG_DATA_HOME setpriv --reuid 54321 --regid 54321 "
               "--clear-groups " +
               std::string(LAVA_GAME_BINARY) + " " + arguments + " 2>&1";
    }
};

TEST_F(NoHomeTest, HeadlessAutoplayPlays) {
    Program program(AsNobodyKnown("--headless --runs 1 --seed 4"));
    program.Finish();
    EXPECT_EQ(program.exitCode, 0) << program.out;
    EXPECT_TRUE(std::regex_search(program.out, kRunLine)) << program.out;
}

TEST_F(NoHomeTest, AGameThatKeepsThePlayersDataAsksForAFolder) {
    Program program(AsNobodyKnown("--headless --no-autoplay --frames 2"));
    program.Finish();
    EXPECT_EQ(program.exitCode, 2) << program.out;
    EXPECT_NE(program.out.find("give --data-dir DIR"), std::string::npos) << program.out;
}

// What the program says of a machine it cannot do its work on, and what it tidies after a copy
// that was killed: each case a command and what it must answer.
TEST(EnvironmentTest, SaysWhatIsWrongAndTidiesWhatAKilledCopyLeft) {
    const fs::path dir = ScratchFolder("environment");
    fs::create_directories(dir / "tmp");
    fs::create_directories(dir / "data");
    // No process has the number 999999999 (a pid stays under 2^22); this test's own runs.
    const fs::path stale = dir / "tmp" / "lava-leap-999999999-AbCdEf";
    const fs::path live = dir / "tmp" / ("lava-leap-" + std::to_string(getpid()) + "-AbCdEf");
    fs::create_directories(stale);
    fs::create_directories(live);
    std::ofstream(dir / "data" / "settings.json")
        << R"({"PlayerSaveData":"{\"CoinCount\":2147483647}"})";
    struct Case {
        const char* name;
        std::string command;
        int exitCode;
        const char* said;
    };
    const std::string game = LAVA_GAME_BINARY;
    const Case cases[] = {
        {"a relative HOME",
         "cd " + dir.string() + " && env -u XDG_DATA_HOME HOME=home " + game +
             " --headless --no-autoplay --frames 2 2>&1",
         2, "no data folder: HOME is 'home', not an absolute path; give --data-dir DIR"},
        {"a full disk for the run line",
         game + " --headless --runs 1 --seed 4 --data-dir " + (dir / "full").string() +
             " 2>&1 >/dev/full",
         1, "the output could not be written"},
        {"a scratch folder of a killed copy",
         "TMPDIR=" + (dir / "tmp").string() + " " + game + " --headless --runs 1 --seed 4 2>&1", 0,
         "run 1: floors"},
        {"a full purse",
         game + " --headless --runs 1 --seed 4 --data-dir " + (dir / "data").string() + " 2>&1", 0,
         " purse_full 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program(c.command);
        program.Finish();
        EXPECT_EQ(program.exitCode, c.exitCode) << program.out;
        EXPECT_NE(program.out.find(c.said), std::string::npos) << program.out;
    }
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    fs::remove_all(dir);
}

}  // namespace
