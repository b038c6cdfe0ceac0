// Docks know a window by its class: the game's windows carry the desktop file's id, and the desktop
// file says so (StartupWMClass), so a dock shows the launcher's icon and groups the two.
#include "app/window_identity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

TEST(WindowIdentity, TheDesktopFileIsNamedAndClassedAsTheWindow) {
    const fs::path desktop =
        fs::path(LAVA_SOURCE_DIR) / "desktop" / (std::string(lava::kAppId) + ".desktop");
    const std::string entry = ReadFile(desktop);
    ASSERT_FALSE(entry.empty()) << desktop;
    EXPECT_NE(entry.find("\nStartupWMClass=" + std::string(lava::kAppId) + "\n"),
              std::string::npos);
}

TEST(WindowIdentity, TheWindowCarriesTheClass) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path data = ScratchFolder("identity");
    // The game runs about three seconds while xdotool looks for its window by class.
    Program program("xvfb-run -a env -u SDL_VIDEODRIVER sh -c '" + std::string(LAVA_GAME_BINARY) +
                    " --no-autoplay --frames 360 --data-dir " + data.string() +
                    " >/dev/null 2>&1 & for i in $(seq 50); do xdotool search " + "--class " +
                    lava::kAppId + " && break; sleep 0.1; done; wait'");
    program.Finish();
    fs::remove_all(data);
    EXPECT_EQ(program.exitCode, 0);
    EXPECT_FALSE(program.out.empty()) << "no window of the class " << lava::kAppId;
}

// A replay's window says it is one, in the language it is asked to speak, so it is not taken for
// the game that opened it.
TEST(WindowIdentity, AReplaysWindowSaysItIsAReplayInThePlayersLanguage) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1"))
        GTEST_SKIP() << "xvfb-run or xdotool is not installed";
    const fs::path data = ScratchFolder("replay-title");
    const fs::path file = data / "run.lavarec";
    Program recorded(std::string(LAVA_GAME_BINARY) + " --headless --runs 1 --seed 3 --record " +
                     file.string() + " --data-dir " + (data / "d").string() + " 2>&1");
    recorded.Finish();
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out;
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        const std::string title =
            std::string(lang) == "en" ? "Lava Leap · replay of run 1" : "熔岩跳跃 · 第 1 局回放";
        // The window's name as X keeps it, once a window of the game's class shows.
        Program program("xvfb-run -a env -u SDL_VIDEODRIVER sh -c '" +
                        std::string(LAVA_GAME_BINARY) + " --replay " + file.string() + " --lang " +
                        lang + " >/dev/null 2>&1 & game=$!; for i in $(seq 50); do w=$(xdotool " +
                        "search --class " + lava::kAppId + ") && break; sleep 0.1; done; " +
                        "for x in $w; do xdotool getwindowname $x; done; kill $game'");
        program.Finish();
        EXPECT_NE(program.out.find(title), std::string::npos) << program.out;
    }
    fs::remove_all(data);
}

}  // namespace
