// The golden runs: what three seeded headless autoplay sessions play, line for line. The
// simulation is deterministic for a seed, so any change to these lines is a change to how the
// game plays. Make it only on purpose: rewrite the files (LAVA_WRITE_GOLDEN=1) and say why in
// the commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

class GoldenRunsTest : public ::testing::TestWithParam<int> {};

TEST_P(GoldenRunsTest, ThreeRunsOfTheSeedPlayAsRecorded) {
    const int seed = GetParam();
    const fs::path expectedFile =
        fs::path(LAVA_TEST_DATA) / "golden" / ("runs_seed" + std::to_string(seed) + ".txt");
    const fs::path data = ScratchFolder("golden-seed" + std::to_string(seed));
    Program program(std::string(LAVA_GAME_BINARY) + " --headless --runs 3 --seed " +
                    std::to_string(seed) + " --data-dir " + data.string() + " 2>/dev/null");
    program.Finish();
    fs::remove_all(data);
    ASSERT_EQ(program.exitCode, 0);

    if (std::getenv("LAVA_WRITE_GOLDEN")) {
        std::ofstream(expectedFile) << program.out;
        GTEST_SKIP() << "golden runs written to " << expectedFile;
    }
    const std::string expected = ReadFile(expectedFile);
    ASSERT_FALSE(expected.empty()) << "run once with LAVA_WRITE_GOLDEN=1 to make " << expectedFile;
    EXPECT_EQ(program.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenRunsTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
