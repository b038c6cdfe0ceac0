// The installed game stands on its own: installed into a prefix of its own, it plays from any
// folder with the content installed beside it, a desktop can list and launch it, and nothing in
// it points back at the machine it was built on.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

class InstalledGame : public testing::Test {
  protected:
    void SetUp() override {
        Program install(std::string(LAVA_CMAKE_COMMAND) + " --install " + LAVA_BUILD_DIR +
                        " --prefix " + prefix_.string() + " 2>&1");
        install.Finish();
        ASSERT_EQ(install.exitCode, 0) << install.out;
    }
    void TearDown() override {
        fs::remove_all(prefix_);
        fs::remove_all(elsewhere_);
    }

    // Headless from a folder that holds nothing of the game, with no content folder named.
    Program& Play() {
        run_.emplace("cd " + elsewhere_.string() + " && env -u LAVA_CONTENT_DIR " +
                     Installed("bin/lava-leap").string() + " --headless --seed 5 --runs 1" +
                     " --data-dir " + (elsewhere_ / "data").string() + " 2>&1");
        run_->Finish();
        return *run_;
    }
    fs::path Installed(const std::string& path) const { return prefix_ / path; }

  private:
    fs::path prefix_ = ScratchFolder("prefix");
    fs::path elsewhere_ = ScratchFolder("elsewhere");
    std::optional<Program> run_;
};

TEST_F(InstalledGame, PlaysFromAnotherFolderOnTheContentInstalledBesideIt) {
    const Program& played = Play();
    EXPECT_EQ(played.exitCode, 0) << played.out;
    EXPECT_TRUE(std::regex_search(played.out, std::regex("run 1: floors [1-9][0-9]* score ")))
        << played.out;

    // Without the installed copy it must fail: the source tree's content is out of its reach.
    fs::rename(Installed("share/lava-leap"), Installed("share/moved-away"));
    const Program& lost = Play();
    EXPECT_EQ(lost.exitCode, 1) << lost.out;
    EXPECT_EQ(lost.out.find("run 1:"), std::string::npos) << lost.out;
}

// The width and height a PNG file's header gives, or 0 x 0 for anything else.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        int value = 0;
        for (size_t i = at; i < at + 4; ++i) value = value * 256 + (unsigned char)bytes[i];
        return value;
    };
    return {word(16), word(20)};
}

TEST_F(InstalledGame, GivesTheDesktopAnEntryAMetainfoAndAnIconAtEverySize) {
    const std::string id = "io.lavaleap.LavaLeap";
    const fs::path entry = Installed("share/applications/" + id + ".desktop");
    Program entryCheck("desktop-file-validate " + entry.string() + " 2>&1");
    entryCheck.Finish();
    EXPECT_EQ(entryCheck.exitCode, 0) << entryCheck.out;
    EXPECT_EQ(entryCheck.out, "");
    const std::string text = ReadFile(entry);
    EXPECT_NE(text.find("\nExec=lava-leap\n"), std::string::npos) << "the installed program";
    EXPECT_NE(text.find("\nIcon=" + id + "\n"), std::string::npos) << "the installed icon";

    Program metainfoCheck("appstreamcli validate --no-net " +
                          Installed("share/metainfo/" + id + ".metainfo.xml").string() + " 2>&1");
    metainfoCheck.Finish();
    EXPECT_EQ(metainfoCheck.exitCode, 0) << metainfoCheck.out;

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(Installed("share/icons/hicolor/" + folder + "/apps/" + id + ".png")),
                  std::make_pair(size, size))
            << folder;
    }
}

TEST_F(InstalledGame, NamesNeitherTheSourceNorTheBuildFolder) {
#ifdef LAVA_SANITIZED
    GTEST_SKIP() << "the sanitizers keep each source file's full name for their reports";
#endif
    const std::string binary = ReadFile(Installed("bin/lava-leap"));
    ASSERT_FALSE(binary.empty());
    EXPECT_EQ(binary.find(LAVA_SOURCE_DIR), std::string::npos);
    EXPECT_EQ(binary.find(LAVA_BUILD_DIR), std::string::npos);
}

}  // namespace
