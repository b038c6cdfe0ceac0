// The golden runs: what three seeded headless autoplay sessions play, line for line, and the
// profile each session leaves saved. The simulation is deterministic for a seed, so any change to
// these is a change to how the game plays or what it keeps. Make it only on purpose: rewrite the
// files (LAVA_WRITE_GOLDEN=1) and say why in the commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

class GoldenRunsTest : public ::testing::TestWithParam<int> {};

// The profile text as the session saved it, or what is wrong with the settings file.
std::string SavedProfile(const fs::path& data) {
    const auto settings = nlohmann::json::parse(ReadFile(data / "settings.json"), nullptr, false);
    if (!settings.is_object() || !settings.contains("PlayerSaveData"))
        return "no PlayerSaveData in " + (data / "settings.json").string();
    const nlohmann::json& profile = settings["PlayerSaveData"];
    return (profile.is_string() ? profile.get<std::string>() : profile.dump()) + "\n";
}

TEST_P(GoldenRunsTest, ThreeRunsOfTheSeedPlayAndSaveAsRecorded) {
    const int seed = GetParam();
    const fs::path golden = fs::path(LAVA_TEST_DATA) / "golden";
    const std::string name = "runs_seed" + std::to_string(seed);
    const fs::path linesFile = golden / (name + ".txt");
    const fs::path profileFile = golden / (name + ".profile.json");
    const fs::path data = ScratchFolder("golden-seed" + std::to_string(seed));
    Program program(std::string(LAVA_GAME_BINARY) + " --headless --runs 3 --seed " +
                    std::to_string(seed) + " --data-dir " + data.string() + " 2>/dev/null");
    program.Finish();
    const std::string profile = SavedProfile(data);
    fs::remove_all(data);
    ASSERT_EQ(program.exitCode, 0);

    if (std::getenv("LAVA_WRITE_GOLDEN")) {
        std::ofstream(linesFile) << program.out;
        std::ofstream(profileFile) << profile;
        GTEST_SKIP() << "golden runs written to " << linesFile << " and " << profileFile;
    }
    const std::string lines = ReadFile(linesFile);
    const std::string savedProfile = ReadFile(profileFile);
    ASSERT_FALSE(lines.empty() || savedProfile.empty())
        << "run once with LAVA_WRITE_GOLDEN=1 to make " << linesFile << " and " << profileFile;
    EXPECT_EQ(program.out, lines);
    EXPECT_EQ(profile, savedProfile);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenRunsTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seed" + std::to_string(info.param);
                         });

}  // namespace
