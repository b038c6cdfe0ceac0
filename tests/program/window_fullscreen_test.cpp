// Fullscreen on a display with no window manager to grant it (xvfb-run starts none): SDL notes the
// window at the display's size while X keeps it at its own, so the picture would land beside the
// window and leave it black. The game goes back to its window with a warning, and a start in a
// stored fullscreen that fails stores the window for the next start.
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

TEST(WindowFullscreen, AStartInAFullscreenNotGrantedFallsBackToTheWindowAndStoresIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path data = ScratchFolder("fullscreen");
    std::ofstream(data / "settings.json")
        << R"({"WindowFullscreen":1,"WindowWidth":387,"WindowHeight":688})";
    // About two seconds of frames at 120 a second: past the half second a grant may take.
    Program program("xvfb-run -a -s '-screen 0 1366x768x24' env -u SDL_VIDEODRIVER " +
                    std::string(LAVA_GAME_BINARY) + " --no-autoplay --frames 240 --data-dir " +
                    data.string() + " 2>&1");
    program.Finish();
    const auto settings = nlohmann::json::parse(ReadFile(data / "settings.json"), nullptr, false);
    fs::remove_all(data);
    ASSERT_EQ(program.exitCode, 0) << program.out;
    EXPECT_NE(program.out.find("fullscreen was not granted"), std::string::npos) << program.out;
    ASSERT_TRUE(settings.is_object());
    EXPECT_EQ(settings.value("WindowFullscreen", -1), 0);
    EXPECT_EQ(settings.value("WindowWidth", 0), 387);
    EXPECT_EQ(settings.value("WindowHeight", 0), 688);
}

}  // namespace
