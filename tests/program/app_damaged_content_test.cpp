// Damaged content, played through LAVA_CONTENT_DIR: a copy of the game's content with one file
// missing, empty, cut short or replaced by junk. Content the game cannot play without ends the
// program with exit status 1 and a message naming the file, never a signal or a hang; anything
// else is logged and the run plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/uikit/font_library.h"
#include "support/case_names.h"
#include "support/odd_entries.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::test::Program;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

enum class Damage {
    None,
    Missing,
    Empty,
    Truncated,
    Junk,
    EmptyObject,
    ControllerOnly,
    NamesItself,
    // In the file's place: what a hostile disk may hold.
    Folder,
    Pipe,
    LinkToDevZero,
    SparseHuge,
    // A template that nests 100,000 levels of children, and one that builds nine templates of ten
    // copies of the next each (10^9 objects).
    DeepNesting,
    FanOut,
};

const char* NameOf(Damage damage) {
    switch (damage) {
        case Damage::None:
            return "intact";
        case Damage::Missing:
            return "missing";
        case Damage::Empty:
            return "empty";
        case Damage::Truncated:
            return "truncated";
        case Damage::Junk:
            return "junk";
        case Damage::EmptyObject:
            return "empty_object";
        case Damage::ControllerOnly:
            return "controller_only";
        case Damage::NamesItself:
            return "names_itself";
        case Damage::Folder:
            return "folder";
        case Damage::Pipe:
            return "pipe";
        case Damage::LinkToDevZero:
            return "link_to_dev_zero";
        case Damage::SparseHuge:
            return "sparse_3_GB";
        case Damage::DeepNesting:
            return "deep_nesting";
        case Damage::FanOut:
            return "fan_out";
    }
    return "";
}

// The font case: every home-menu text names a font file of the content folder's own.
constexpr const char* kFontFile = "Fonts/game.ttc";

struct Case {
    std::string file;  // relative to the content folder
    Damage damage;
    bool essential;
    std::string name;
    // What the message of essential content names: the file, or for a scene part that holds
    // nothing the scene and the object that part should have made.
    std::vector<std::string> named;
};

void Spoil(const fs::path& file, Damage damage) {
    const std::string text = ReadFile(file);
    switch (damage) {
        case Damage::None:
            return;
        case Damage::Missing:
            fs::remove(file);
            return;
        case Damage::Empty:
            std::ofstream(file, std::ios::trunc);
            return;
        case Damage::Truncated:
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << text.substr(0, text.size() / 2);
            return;
        case Damage::Junk: {
            std::mt19937 random(7);
            std::string junk(4096, '\0');
            for (char& c : junk) c = char(random());
            std::ofstream(file, std::ios::binary | std::ios::trunc) << junk;
            return;
        }
        case Damage::EmptyObject:
            std::ofstream(file, std::ios::trunc) << "{}";
            return;
        case Damage::NamesItself: {
            const std::string path =
                file.parent_path().filename().string() + "/" + file.stem().string();
            std::ofstream(file, std::ios::trunc) << R"({"template": ")" << path << R"("})";
            return;
        }
        case Damage::Folder:
        case Damage::Pipe:
        case Damage::LinkToDevZero:
        case Damage::SparseHuge: {
            fs::remove(file);
            const char* entry = damage == Damage::Folder          ? "Folder"
                                : damage == Damage::Pipe          ? "Pipe"
                                : damage == Damage::LinkToDevZero ? "LinkToDevZero"
                                                                  : "SparseHugeFile";
            for (const lava::test::OddEntry& odd : lava::test::kOddEntries)
                if (std::string(odd.name) == entry) odd.make(file);
            return;
        }
        case Damage::DeepNesting: {
            std::ofstream out(file, std::ios::trunc);
            for (int i = 0; i < 100000; ++i) out << R"({"children":[)";
            out << "{}";
            for (int i = 0; i < 100000; ++i) out << "]}";
            return;
        }
        case Damage::FanOut: {
            const fs::path folder = file.parent_path();
            for (int level = 1; level <= 9; ++level) {
                std::ofstream out(folder / ("Fan" + std::to_string(level) + ".json"));
                out << R"({"children":[)";
                for (int copy = 0; copy < 10; ++copy)
                    out << (copy ? "," : "")
                        << (level < 9
                                ? R"({"template":"Prefab/Fan)" + std::to_string(level + 1) + R"("})"
                                : std::string("{}"));
                out << "]}";
            }
            std::ofstream(file, std::ios::trunc) << R"({"children":[{"template":"Prefab/Fan1"}]})";
            return;
        }
        case Damage::ControllerOnly: {
            // The controller is there, but nothing it needs to climb or to be climbed on.
            const std::string type = file.stem() == "Player" ? "PlayerCtrl" : "FloorCtrl";
            std::ofstream(file, std::ios::trunc)
                << R"({"components": [{"type": ")" << type << R"("}]})";
            return;
        }
    }
}

void UseContentFont(nlohmann::json& node) {
    if (!node.is_object()) return;
    if (auto it = node.find("components"); it != node.end() && it->is_array())
        for (auto& component : *it)
            if (component.value("type", "") == "Text") component["font"] = kFontFile;
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (auto& child : *it) UseContentFont(child);
}

// A copy of the game's content, the font case's font added.
fs::path CopyContent(const std::string& name) {
    const fs::path dir = ScratchFolder("content-" + name);
    fs::copy(fs::path(LAVA_SOURCE_DIR) / "content", dir, fs::copy_options::recursive);
    const fs::path part = dir / "SceneParts/FrontUI.json";
    nlohmann::json front = nlohmann::json::parse(ReadFile(part));
    UseContentFont(front);
    std::ofstream(part, std::ios::trunc) << front.dump(1);
    fs::create_directories(dir / "Fonts");
    fs::copy_file(lava::FontLibrary::DefaultFont(), dir / kFontFile);
    return dir;
}

std::vector<Case> Cases() {
    struct File {
        const char* path;
        bool essential;
        std::vector<Damage> extra;
        const char* part;  // a scene part: the object it makes
    };
    const std::vector<Damage> broken{Damage::Missing,       Damage::Empty,     Damage::Truncated,
                                     Damage::Junk,          Damage::Folder,    Damage::Pipe,
                                     Damage::LinkToDevZero, Damage::SparseHuge};
    const File files[] = {
        {"Scenes/Main.json", true, {Damage::None, Damage::EmptyObject}, nullptr},
        {"SceneParts/FrontUI.json", true, {Damage::EmptyObject}, "Canvas/Front_UI"},
        {"SceneParts/PlayerHud.json", true, {Damage::EmptyObject}, "Canvas/PlayerHud"},
        {"SceneParts/Sound.json", true, {}, nullptr},
        {"Prefab/Player.json", true, {Damage::EmptyObject, Damage::ControllerOnly}, nullptr},
        {"Prefab/Floor.json",
         true,
         {Damage::EmptyObject, Damage::ControllerOnly, Damage::NamesItself, Damage::DeepNesting},
         nullptr},
        {"Prefab/CoinItem.json",
         false,
         {Damage::NamesItself, Damage::DeepNesting, Damage::FanOut},
         nullptr},
        {"sfx.mixer.json", false, {}, nullptr},
        {"Prefab/DashItem.json", false, {}, nullptr},
        {"Pictures/platform.png", false, {}, nullptr},
        {"Sounds/jump_1.wav", false, {}, nullptr},
        {kFontFile, false, {Damage::None}, nullptr},
    };
    std::vector<Case> cases;
    for (const File& file : files) {
        std::vector<Damage> damages = broken;
        damages.insert(damages.end(), file.extra.begin(), file.extra.end());
        for (Damage damage : damages) {
            const bool essential = file.essential && damage != Damage::None;
            std::vector<std::string> named{file.path};
            if (damage == Damage::EmptyObject && file.part) named = {"Scenes/Main.json", file.part};
            cases.push_back({file.path, damage, essential,
                             std::string(file.path) + "_" + NameOf(damage), named});
        }
    }
    return cases;
}

class DamagedContentTest : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedContentTest, EndsWithTheFileNamedOrLogsAndPlaysOn) {
    const Case& c = GetParam();
    const std::string tag = lava::test::TestNameOf(c.name);
    const fs::path content = CopyContent(tag);
    const fs::path data = ScratchFolder("data-" + tag);
    Spoil(content / c.file, c.damage);
    // The font is only opened to draw: the font case draws the home screen, the others play.
    const bool font = c.file == kFontFile;
    const std::string play =
        font ? " --no-autoplay --frames 5 --screenshot " + (data / "home.png").string()
             : " --runs 1 --seed 3";
    Program program("LAVA_CONTENT_DIR=" + content.string() + " " + LAVA_GAME_BINARY +
                    " --headless --data-dir " + data.string() + play + " 2>&1");
    program.Finish();
    const std::string log = ReadFile(data / "lava-leap.log");
    fs::remove_all(content);
    fs::remove_all(data);

    const std::string file = (content / c.file).lexically_normal().string();
    if (c.essential) {
        EXPECT_EQ(program.exitCode, 1) << program.out;
        EXPECT_NE(program.out.find("lava-leap: "), std::string::npos) << program.out;
        for (const std::string& named : c.named)
            EXPECT_NE(program.out.find(named), std::string::npos)
                << "the message names " << named << ":\n"
                << program.out;
        return;
    }
    EXPECT_EQ(program.exitCode, 0) << program.out;
    if (!font) {
        EXPECT_NE(program.out.find("run 1: floors"), std::string::npos) << program.out;
    }
    // The damaged file is logged by its resource path (a font by its file), and only then; a
    // fan-out by the bound it meets.
    const std::string logged = font                         ? file
                               : c.damage == Damage::FanOut ? "objects at once"
                                                            : c.file.substr(0, c.file.find('.'));
    EXPECT_EQ(log.find(logged) != std::string::npos, c.damage != Damage::None) << log;
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedContentTest, ::testing::ValuesIn(Cases()),
                         lava::test::CaseName{});

struct FolderCase {
    std::string name;
    std::string value;  // under the scratch folder, which holds a file "file" and a folder "bare"
};

class ContentFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(ContentFolderTest, AnUnusableOneEndsWithItsName) {
    const fs::path scratch = ScratchFolder("content-folder-" + GetParam().name);
    std::ofstream(scratch / "file") << "not a folder";
    fs::create_directories(scratch / "bare");
    const fs::path value = scratch / GetParam().value;
    Program program("LAVA_CONTENT_DIR=" + value.string() + " " + LAVA_GAME_BINARY +
                    " --headless --runs 1 --data-dir " + (scratch / "data").string() + " 2>&1");
    program.Finish();
    fs::remove_all(scratch);
    EXPECT_EQ(program.exitCode, 1) << program.out;
    EXPECT_NE(program.out.find("lava-leap: LAVA_CONTENT_DIR=" + value.string()), std::string::npos)
        << program.out;
}

INSTANTIATE_TEST_SUITE_P(Folders, ContentFolderTest,
                         ::testing::Values(FolderCase{"none", "nowhere"},
                                           FolderCase{"file", "file"},
                                           FolderCase{"no_scene", "bare"}),
                         lava::test::CaseName{});

}  // namespace
