// The game's font is found on the machine it runs on: where its package installs the game's own
// face, through fontconfig when fontconfig knows a Chinese font, in the standard font folders when
// it does not, and nowhere else. Each case gives fontconfig a configuration of its own and points
// the font folders at a scratch folder.
#include "platform/uikit/font_finder.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ScratchFolder;

// An outline font without Chinese glyphs, which fontconfig still offers as its nearest match.
std::string SomeLatinFont() {
    std::string found;
    // Loads a configuration separate from fontconfig's current one, so it has to be destroyed here
    // as well.
    FcConfig* config = FcInitLoadConfigAndFonts();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":outline=true"));
    FcObjectSet* fields = FcObjectSetBuild(FC_FILE, FC_LANG, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, fields);
    // The list may be null, and the search stops at the first font that fits. With none, the
    // result stays empty and the caller must check it.
    for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
        FcLangSet* languages = nullptr;
        FcChar8* file = nullptr;
        // A font is taken if it states its languages, zh-cn is not an exact match among them, and
        // it names its file.
        if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &languages) == FcResultMatch &&
            FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh-cn")) != FcLangEqual &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
            // The text belongs to the font set, so it is copied before the set is destroyed.
            found = reinterpret_cast<const char*>(file);
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

// Runs each test in an environment where the only fonts to be found are those it places itself,
// and puts the environment back afterwards.
class FontFinderTest : public testing::Test {
  protected:
    void SetUp() override {
        // Both real fonts must be looked up before the variables change; after that the machine's
        // own fonts are out of reach.
        systemFont_ = lava::FindCjkFont();
        ASSERT_FALSE(systemFont_.empty()) << "the machine has no Chinese font to test with";
        latinFont_ = SomeLatinFont();
        for (const char* name : {"FONTCONFIG_FILE", "XDG_DATA_DIRS", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // A variable that was not set is kept as nullopt, apart from one set to an empty text,
            // so that TearDown can unset it again.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("XDG_DATA_DIRS", (dir_ / "data").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / "home/.local/share").c_str(), 1);
        setenv("HOME", (dir_ / "home").c_str(), 1);
        SetFontconfigFolder("");
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp stopped at its assertion; the list is then
        // still empty and no variable is touched.
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        fs::remove_all(dir_);
    }

    // Fontconfig then knows only the fonts in this folder (none when empty).
    void SetFontconfigFolder(const std::string& folder) {
        const fs::path file = dir_ / "fonts.conf";
        // The cache folder is a scratch one too, so fontconfig writes nothing into the user's own
        // cache. The stream closes with the statement, before the variable points to the file.
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>"
                            << (folder.empty() ? "" : "<dir>" + folder + "</dir>") << "<cachedir>"
                            << (dir_ / "cache").string() << "</cachedir></fontconfig>\n";
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
    }
    // Puts a font file into a folder under the scratch folder, by a name of its own.
    fs::path Place(const std::string& font, const std::string& folder, const std::string& name) {
        fs::create_directories(dir_ / folder);
        const fs::path placed = dir_ / folder / name;
        // A link spares copying a large font. The path returned is the link's own, so a search
        // must give the path it found, not the file behind it. Linking throws when the name is
        // taken, which is why cases clear the folders first.
        fs::create_symlink(font, placed);
        return placed;
    }

    std::string systemFont_;
    std::string latinFont_;
    fs::path dir_ = ScratchFolder("fonts");

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FontFinderTest, FindsAChineseFontWhereverItIsInstalledAndOnlyThen) {
    struct Case {
        std::string name;
        // Runs inside the loop below, once the folders are cleared; building the table places no
        // files.
        std::function<fs::path()> arrange;  // the font expected; empty for none
    };
    const std::vector<Case> cases = {
        {"nothing installed", [] { return fs::path(); }},
        {"fontconfig knows it",
         [this] {
             const fs::path font = Place(systemFont_, "fc", "cjk.ttc");
             SetFontconfigFolder((dir_ / "fc").string());
             return font;
         }},
        {"fontconfig knows only a Latin font",
         [this] {
             EXPECT_FALSE(latinFont_.empty()) << "no Latin outline font to offer fontconfig";
             // The Latin font keeps its own file name, so no name hints at a Chinese font and only
             // its languages can rule it out.
             Place(latinFont_, "fc", fs::path(latinFont_).filename().string());
             SetFontconfigFolder((dir_ / "fc").string());
             return fs::path();
         }},
        {"the package's path holds the game's face, fontconfig knows another",
         [this] {
             Place(systemFont_, "fc", "cjk.ttc");
             SetFontconfigFolder((dir_ / "fc").string());
             // Both places hold a usable font, so the result shows that the package's path is
             // tried before fontconfig.
             return Place(systemFont_, "data/fonts/truetype/wqy", "wqy-microhei.ttc");
         }},
        {"the package's folder holds another face, fontconfig knows one",
         [this] {
             // This file name is accepted in other cases, yet fontconfig's font wins: known files
             // in the font folders come after fontconfig.
             Place(systemFont_, "data/fonts/truetype/wqy", "wqy-zenhei.ttc");
             const fs::path font = Place(systemFont_, "fc", "cjk.ttc");
             SetFontconfigFolder((dir_ / "fc").string());
             return font;
         }},
        {"the package's path is a folder, fontconfig knows a font",
         [this] {
             // A folder bearing the font's exact name: that the path exists is not enough.
             fs::create_directories(dir_ / "data/fonts/truetype/wqy/wqy-microhei.ttc");
             const fs::path font = Place(systemFont_, "fc", "cjk.ttc");
             SetFontconfigFolder((dir_ / "fc").string());
             return font;
         }},
        {"a system font folder holds a known file",
         [this] { return Place(systemFont_, "data/fonts/truetype/wqy", "wqy-microhei.ttc"); }},
        {"the user's font folder holds a known file",
         [this] {
             return Place(systemFont_, "home/.local/share/fonts", "NotoSansCJK-Regular.ttc");
         }},
        {"the package's path holds a damaged font, a font folder a good one",
         [this] {
             fs::create_directories(dir_ / "data/fonts/truetype/wqy");
             // The name is right but the content is no font, so the search has to look inside the
             // file and then go on to the next place.
             std::ofstream(dir_ / "data/fonts/truetype/wqy/wqy-microhei.ttc") << "ttcf, cut short";
             return Place(systemFont_, "home/.local/share/fonts", "wqy-zenhei.ttc");
         }},
        {"every known file is damaged or no file",
         [this] {
             fs::create_directories(dir_ / "home/.local/share/fonts");
             std::ofstream(dir_ / "home/.local/share/fonts/wqy-zenhei.ttc");
             fs::create_directories(dir_ / "data/fonts");
             // Opening a pipe that nobody writes to would wait forever, so the search must see
             // that this is no regular file before it opens it.
             EXPECT_EQ(mkfifo((dir_ / "data/fonts/NotoSansCJK-Regular.ttc").c_str(), 0644), 0);
             return fs::path();
         }},
        {"a font folder holds an unknown file",
         [this] {
             // The font itself is good, but its name is not a known one and fontconfig has not
             // been told of this folder.
             Place(systemFont_, "data/fonts", "mystery.ttc");
             return fs::path();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before placed; removing a folder that is not there does no harm.
        fs::remove_all(dir_ / "fc");
        fs::remove_all(dir_ / "data");
        fs::remove_all(dir_ / "home");
        // Fontconfig's folder setting would otherwise carry over from the case before.
        SetFontconfigFolder("");
        const fs::path expected = c.arrange();
        EXPECT_EQ(lava::FindCjkFont(), expected.string());
    }
}

// Fontconfig's library comes with a search that needs it, not with the program.
TEST_F(FontFinderTest, TheGameLoadsFontconfigOnlyWhenItAsksIt) {
    struct Case {
        std::string name;
        std::function<void()> arrange;
        bool loadsFontconfig;
    };
    const std::vector<Case> cases = {
        {"the font at the package's path",
         [this] { Place(systemFont_, "data/fonts/truetype/wqy", "wqy-microhei.ttc"); }, false},
        {"the font known to fontconfig only",
         [this] {
             Place(systemFont_, "fc", "cjk.ttc");
             SetFontconfigFolder((dir_ / "fc").string());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "fc");
        fs::remove_all(dir_ / "data");
        // The game's data folder goes too, so each run starts without what the last one saved.
        fs::remove_all(dir_ / "play");
        SetFontconfigFolder("");
        c.arrange();
        // The child program inherits the variables set by the fixture and so searches the same
        // scratch folders.
        Program game("LD_DEBUG=files " + std::string(LAVA_GAME_BINARY) +
                     " --headless --no-autoplay --frames 1 --data-dir " + (dir_ / "play").string() +
                     " 2>&1");
        game.Finish();
        EXPECT_EQ(game.exitCode, 0) << game.out;
        EXPECT_NE(game.out.find("libSDL2-2.0.so"), std::string::npos) << "the loader's list";
        // Compared both ways: the library must be absent when the package's path is enough and
        // present when only fontconfig knows a font.
        EXPECT_EQ(game.out.find("libfontconfig") != std::string::npos, c.loadsFontconfig);
    }
}

TEST_F(FontFinderTest, WithoutOneTheGameNamesThePackageAndStops) {
    // SetUp has left fontconfig and the font folders empty and this test places nothing, so the
    // game's search finds no font.
    Program game(std::string(LAVA_GAME_BINARY) + " --headless --frames 1 --data-dir " +
                 (dir_ / "play").string() + " 2>&1");
    game.Finish();
    EXPECT_EQ(game.exitCode, 1);
    EXPECT_NE(game.out.find("apt-get install fonts-wqy-microhei"), std::string::npos) << game.out;
    // The missing font must stop the program before it reports a first run, not merely change its
    // exit code at the end.
    EXPECT_EQ(game.out.find("run 1:"), std::string::npos) << game.out;
}

}  // namespace
