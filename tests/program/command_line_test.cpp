/*
 * Drives the command line code in process: argument lists go through the parser, and the result is
 * either compared with an expected CommandLine or handed to EarlyExit, which answers with an exit
 * code or with nothing when the program should start. Both output streams are string streams, so
 * the tests can check which one got the text. The parser tests share a fixture that pins
 * XDG_DATA_HOME, because the default data folder is derived from it. The folder tests work on real
 * entries in temporary folders and remove them at the end.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/odd_entries.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::CommandLine;

// Puts a program name in front, as argv[0], and passes pointers into the strings of args, so args
// must outlive the call. The array has no closing null: its length is known from argc alone.
lava::CommandLineParse Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"lava-leap"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return lava::ParseCommandLine(int(argv.size()), argv.data());
}

// The brackets show where each argument starts and ends, so a value such as ' 12' keeps its space
// visible in a failure trace.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) text += "[" + arg + "] ";
    return text;
}

class CommandLineTest : public testing::Test {
  protected:
    void SetUp() override {
        // Copied into a string at once, since the pointer from getenv may no longer hold after
        // setenv.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldXdg_ = old;
        setenv("XDG_DATA_HOME", "/xdg-test", 1);
    }
    void TearDown() override {
        if (oldXdg_) {
            setenv("XDG_DATA_HOME", oldXdg_->c_str(), 1);
        } else {
            // A variable that was not set is removed again, which is not the same as leaving it
            // empty.
            unsetenv("XDG_DATA_HOME");
        }
    }

  private:
    std::optional<std::string> oldXdg_;
};

TEST_F(CommandLineTest, GoodArgumentsFillTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::function<void(CommandLine&)> change;  // applied to the defaults
    };
    // A relative path is expected to come back joined to the current folder: shot.png becomes here
    // + "/shot.png", while an absolute path stays as given.
    const std::string here = fs::current_path().string();
    const std::vector<Case> cases = {
        {{}, [](CommandLine&) {}},
        {{"--headless", "--frames", "120", "--seed", "18446744073709551615", "--size", "720x1280",
          "--runs", "3", "--autoplay"},
         [](CommandLine& c) {
             c.headless = true;
             c.frames = 120;
             // The largest unsigned 64-bit number, 2^64 - 1; the table of bad arguments holds the
             // next one up, which must be refused.
             c.seed = 18446744073709551615ull;
             c.width = 720;
             c.height = 1280;
             c.sizeGiven = true;
             c.runs = 3;
             c.autoplay = true;
         }},
        {{"--frames=0", "--seed=0", "--size=1X1", "--runs=2147483647", "--no-autoplay"},
         [](CommandLine& c) {
             // Zero is a good value for the frames and the seed, though not for the runs, and the
             // size may be written with a capital X.
             c.frames = 0;
             c.seed = 0;
             c.width = 1;
             c.height = 1;
             c.sizeGiven = true;
             c.runs = 2147483647;
             c.autoplay = false;
         }},
        {{"--autoplay", "--no-autoplay", "--frames", "5", "--frames", "6"},
         [](CommandLine& c) {
             // The last of two contrary or repeated options wins: --no-autoplay over --autoplay,
             // and 6 frames over 5.
             c.autoplay = false;
             c.frames = 6;
         }},
        {{"--data-dir", "/abs/dir", "--screenshot=shot.png"},
         [&](CommandLine& c) {
             c.dataDir = "/abs/dir";
             c.screenshot = here + "/shot.png";
         }},
        {{"--data-dir=rel/data", "--screenshot", "/tmp/a=b.png"},
         [&](CommandLine& c) {
             c.dataDir = here + "/rel/data";
             // The value is an argument of its own here, so the '=' inside it belongs to the path
             // and splits nothing.
             c.screenshot = "/tmp/a=b.png";
         }},
        {{"--record", "runs.lavarec", "--runs", "2"},
         [&](CommandLine& c) {
             c.record = here + "/runs.lavarec";
             c.runs = 2;
         }},
        {{"--replay=/r/best.lavarec", "--headless"},
         [](CommandLine& c) {
             c.replay = "/r/best.lavarec";
             c.headless = true;
         }},
        {{"--verify", "best.lavarec"}, [&](CommandLine& c) { c.verify = here + "/best.lavarec"; }},
        {{"--help"}, [](CommandLine& c) { c.help = true; }},
        {{"--verbose"}, [](CommandLine& c) { c.verbose = true; }},
        {{"--version"}, [](CommandLine& c) { c.version = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        CommandLine expected;
        // Set before the row's change, so that a row giving --data-dir replaces it and every other
        // row expects the folder derived from the pinned variable.
        expected.dataDir = "/xdg-test/lava-leap";
        c.change(expected);
        const auto parsed = Parse(c.args);
        EXPECT_EQ(parsed.error, "");
        EXPECT_TRUE(parsed.commandLine == expected);
    }
}

TEST_F(CommandLineTest, BadArgumentsEndWithExitCode2AndSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a piece to be found anywhere in the error. An option is not taken as a
    // value, so "--frames --headless" lacks one, but "-1" is taken and then refused as a number.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--headless", "-h"}, "unknown option '-h'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames="}, "--frames needs a value"},
        {{"--frames", "12x"}, "--frames: '12x'"},
        {{"--frames", "-1"}, "--frames: '-1'"},
        {{"--frames", "1.5"}, "--frames: '1.5'"},
        {{"--frames", "2147483648"}, "--frames: '2147483648'"},
        {{"--frames", " 12"}, "--frames: ' 12'"},
        {{"--runs", "0"}, "--runs: '0'"},
        {{"--seed", "-1"}, "--seed: '-1'"},
        {{"--seed=18446744073709551616"}, "--seed: '18446744073709551616'"},
        {{"--seed", "0x10"}, "--seed: '0x10'"},
        {{"--size", "0x960"}, "--size: '0x960'"},
        {{"--size", "540x-1"}, "--size: '540x-1'"},
        {{"--size", "540"}, "--size: '540'"},
        {{"--size", "540x960x2"}, "--size: '540x960x2'"},
        {{"--size=x"}, "--size: 'x'"},
        {{"--size", "540x960px"}, "--size: '540x960px'"},
        {{"--size", "65536x1"},
         "--size: '65536x1' is not WIDTHxHEIGHT in pixels, both from 1 to 8192"},
        {{"--size", "540x8193"}, "--size: '540x8193'"},
        {{"--headless=1"}, "--headless takes no value"},
        {{"--no-autoplay="}, "--no-autoplay takes no value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--verify"}, "--verify needs a value"},
        {{"--record", "a", "--verify", "b"}, "--record, --replay and --verify go one at a time"},
        {{"--replay", "a", "--verify", "b"}, "--record, --replay and --verify go one at a time"},
        {{"--server", "example.org:8460", "--name", "a"}, "--server: 'example.org:8460'"},
        {{"--server", "http://h:1"}, "--server and --name go together"},
        {{"--server", "http://h:1", "--name", "a", "--verify", "b"}, "neither --replay nor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Joined(c.args));
        const auto parsed = Parse(c.args);
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        std::ostringstream out, err;
        EXPECT_EQ(lava::EarlyExit(parsed, "lava-leap", out, err), 2);
        EXPECT_EQ(out.str(), "");
        // Searching from position 0 only makes this a test of the start: the first line on the
        // error stream is the program name and the error, and whatever follows is left free.
        EXPECT_EQ(err.str().rfind("lava-leap: " + parsed.error + "\n", 0), 0u) << err.str();
    }
}

TEST_F(CommandLineTest, HelpAndVersionExitWithZeroAndAGoodCommandLineStarts) {
    std::ostringstream out, err;
    EXPECT_EQ(lava::EarlyExit(Parse({"--frames", "3", "--help"}), "lava-leap", out, err), 0);
    EXPECT_EQ(out.str(), lava::CommandLineHelp("lava-leap"));
    for (const char* usage :
         {"--help", "--version", "--headless", "--frames N", "--seed N", "--data-dir DIR",
          "--size WxH", "--screenshot FILE", "--autoplay", "--no-autoplay", "--runs N", "--verbose",
          "--record FILE", "--replay FILE", "--verify FILE", "--server URL", "--name NAME"}) {
        // The line break and two spaces before, and the space after, tie the match to an option's
        // own line, so the text of --no-autoplay cannot pass for --autoplay.
        EXPECT_NE(out.str().find(std::string("\n  ") + usage + " "), std::string::npos) << usage;
    }

    out.str("");
    EXPECT_EQ(lava::EarlyExit(Parse({"--version"}), "lava-leap", out, err), 0);
    EXPECT_EQ(out.str(), lava::VersionText() + "\n");

    out.str("");
    // No value means there is no early exit and the program goes on to start.
    EXPECT_EQ(lava::EarlyExit(Parse({"--headless"}), "lava-leap", out, err), std::nullopt);
    // Only out was emptied between the steps, so this also proves that help and version wrote
    // nothing to err.
    EXPECT_EQ(out.str() + err.str(), "");
}

// Both variables are passed as arguments, null standing for unset, so the real environment plays
// no part. An empty or relative XDG folder gives way to HOME, and with no absolute HOME either the
// answer is empty.
TEST(DefaultDataDir, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/data", "/home/u", "/data/lava-leap"},
        {"/data/", "/home/u", "/data/lava-leap"},
        {nullptr, "/home/u", "/home/u/.local/share/lava-leap"},
        {"", "/home/u", "/home/u/.local/share/lava-leap"},
        {"relative", "/home/u", "/home/u/.local/share/lava-leap"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(lava::DefaultDataDir(c.xdg, c.home), c.expected);
    }
}

TEST(CreateDataDir, MakesMissingFoldersAndExplainsWhatStopsIt) {
    std::string root = testing::TempDir() + "command_line_test.XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so root names the real folder from
    // here on.
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    std::string error;

    const std::string nested = root + "/a/b/data";
    EXPECT_TRUE(lava::CreateDataDir(nested, error)) << error;
    EXPECT_TRUE(fs::is_directory(nested));
    // Asking again for a folder that is already there succeeds too.
    EXPECT_TRUE(lava::CreateDataDir(nested, error)) << error;

    std::ofstream(root + "/file") << "x";
    // Two ways to be blocked: the path itself is a file, or a file stands where a parent folder is
    // needed.
    for (const std::string& blocked : {root + "/file", root + "/file/data"}) {
        error.clear();
        EXPECT_FALSE(lava::CreateDataDir(blocked, error)) << blocked;
        EXPECT_NE(error.find(blocked), std::string::npos) << error;
    }
    fs::remove_all(root);
}

}  // namespace

// Recording over a device, a pipe, a folder or a link would replace what the player keeps there:
// the path is refused before anything starts, and the entry is left as it was.
TEST_F(CommandLineTest, RecordRefusesAPathThatIsNotAFile) {
    const fs::path folder = lava::test::ScratchFolder("record-odd");
    for (const lava::test::OddEntry& entry : lava::test::kOddEntries) {
        const fs::path at = folder / entry.name;
        if (!entry.make(at)) continue;
        // symlink_status looks at the link and not at its target, so a link to a regular file is
        // not skipped here and must be refused.
        if (fs::is_regular_file(fs::symlink_status(at))) continue;  // a file is recorded over
        SCOPED_TRACE(entry.name);
        const auto parsed = Parse({"--record", at.string()});
        EXPECT_NE(parsed.error.find(", not a file to record to"), std::string::npos)
            << parsed.error;
        std::ostringstream out, err;
        EXPECT_EQ(lava::EarlyExit(parsed, "lava-leap", out, err), 2);
        // Without following links again, so a link whose target is missing still counts as
        // present.
        EXPECT_TRUE(fs::exists(fs::symlink_status(at)));
    }
    const fs::path file = folder / "run.lavarec";
    // Accepted both while nothing is there and, below, once a regular file is.
    EXPECT_EQ(Parse({"--record", file.string()}).error, "");
    std::ofstream(file) << "an older recording";
    EXPECT_EQ(Parse({"--record", file.string()}).error, "");
    fs::remove_all(folder);
}
