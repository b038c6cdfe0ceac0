// SDL_image and the decoders it brings come with the first picture decoded or written, not with
// the program: a headless run that draws nothing never loads them, and one that draws does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

TEST(PictureLibraryTest, OnlyARunThatDrawsLoadsIt) {
    const fs::path dir = lava::test::ScratchFolder("picture-library");
    struct Case {
        std::string name;
        std::string arguments;
        bool loadsPictures;
    };
    const std::vector<Case> cases = {
        {"a headless run", "--headless --no-autoplay --frames 30", false},
        {"a screenshot",
         "--headless --no-autoplay --frames 1 --screenshot " + (dir / "shot.png").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "data");
        lava::test::Program game("LD_DEBUG=files " + std::string(LAVA_GAME_BINARY) + " " +
                                 c.arguments + " --data-dir " + (dir / "data").string() + " 2>&1");
        game.Finish();
        EXPECT_EQ(game.exitCode, 0) << game.out;
        EXPECT_NE(game.out.find("libSDL2-2.0.so"), std::string::npos) << "the loader's list";
        EXPECT_EQ(game.out.find("libSDL2_image") != std::string::npos, c.loadsPictures);
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "shot.png"));
    fs::remove_all(dir);
}

}  // namespace
