// The program's headless default: autoplay runs, one line each on stdout and nothing else,
// repeated exactly for a seed, saved in the data folder given and never in the player's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

TEST(HeadlessProgram, PlaysTheRunsAndPrintsOneLineEachTheSameForASeed) {
    const fs::path given = ScratchFolder("given");
    const fs::path home = ScratchFolder("home");
    const std::string run = std::string(LAVA_GAME_BINARY) + " --headless --seed 7 --runs 1";
    // Both at once: the same seed with and without a data folder of its own.
    Program withFolder(run + " --data-dir " + given.string() + " 2>/dev/null");
    Program withoutFolder("env XDG_DATA_HOME=" + home.string() + " HOME=" + home.string() + " " +
                          run + " 2>/dev/null");
    withFolder.Finish();
    withoutFolder.Finish();

    EXPECT_EQ(withFolder.exitCode, 0);
    EXPECT_EQ(withoutFolder.exitCode, 0);
    const std::regex line(
        "run 1: floors ([0-9]+) score [0-9]+ best_combo [0-8] coins [0-9]+ frames [0-9]+\n");
    std::smatch found;
    ASSERT_TRUE(std::regex_match(withFolder.out, found, line)) << withFolder.out;
    EXPECT_GT(std::stoi(found[1]), 0);
    EXPECT_EQ(withoutFolder.out, withFolder.out);

    EXPECT_NE(ReadFile(given / "settings.json").find("PlayerSaveData"), std::string::npos)
        << "a run with a data folder saves there";
    EXPECT_FALSE(fs::exists(home / "lava-leap")) << "autoplay kept off the player's own profile";
    fs::remove_all(given);
    fs::remove_all(home);
}

}  // namespace
