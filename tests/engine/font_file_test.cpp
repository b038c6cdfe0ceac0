// Font files held once: their bytes as they are on disk, a reason for those that cannot be held,
// and every size of a font opened from the bytes held, not from the file again.
#include "platform/uikit/detail/font_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/render/picture.h"
#include "platform/uikit/font_library.h"
#include "platform/uikit/ui.h"
#include "support/case_names.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using lava::FontFile;
using lava::FontLibrary;
using lava::test::ReadFile;
using lava::test::ScratchFolder;

std::string Bytes(const FontFile& file) {
    return std::string(static_cast<const char*>(file.Data()), file.Size());
}

struct HeldCase {
    std::string name;
    std::string bytes;  // written to the file; the game's font when empty
};

class FontFileHeldTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(FontFileHeldTest, HoldsTheFilesBytes) {
    const fs::path dir = ScratchFolder("font-held-" + lava::test::TestNameOf(GetParam().name));
    fs::path path = dir / "font.ttc";
    if (GetParam().bytes.empty())
        path = FontLibrary::DefaultFont();
    else
        std::ofstream(path, std::ios::binary) << GetParam().bytes;
    std::string error;
    std::unique_ptr<FontFile> file = FontFile::Open(path.string(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Size(), fs::file_size(path));
    EXPECT_EQ(Bytes(*file), ReadFile(path));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontFileHeldTest,
    ::testing::Values(HeldCase{"the game's font", ""}, HeldCase{"one byte", "x"},
                      HeldCase{"bytes with zeros", std::string("a\0b\0\0c", 6)}),
    lava::test::CaseName{});

struct RefusedCase {
    std::string name;
    // Makes what the path names under the folder.
    void (*make)(const fs::path& path);
};

class FontFileRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(FontFileRefusedTest, GivesNothingAndAReason) {
    const fs::path dir = ScratchFolder("font-refused-" + lava::test::TestNameOf(GetParam().name));
    const fs::path path = dir / "font.ttc";
    GetParam().make(path);
    std::string error;
    EXPECT_FALSE(FontFile::Open(path.string(), error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontFileRefusedTest,
    ::testing::Values(RefusedCase{"missing", [](const fs::path&) {}},
                      RefusedCase{"empty", [](const fs::path& p) { std::ofstream{p}; }},
                      RefusedCase{"a folder", [](const fs::path& p) { fs::create_directory(p); }}),
    lava::test::CaseName{});

TEST(FontLibraryTest, EverySizeOfAFontComesFromTheBytesHeldOnce) {
    const fs::path dir = ScratchFolder("font-sizes");
    const fs::path copy = dir / "game.ttc";
    fs::copy_file(FontLibrary::DefaultFont(), copy);
    lava::Engine engine({});
    FontLibrary& fonts = engine.GetUi().Fonts();
    lava::TextStyle style;
    style.font = copy.string();
    style.pixelSize = 24;
    const std::shared_ptr<lava::Picture> small = fonts.Render("钱不够呢", style);
    ASSERT_TRUE(small);
    // Gone from the disk, the font still draws at sizes not opened before.
    fs::remove_all(dir);
    style.pixelSize = 48;
    const std::shared_ptr<lava::Picture> large = fonts.Render("钱不够呢", style);
    ASSERT_TRUE(large);
    EXPECT_GT(large->Width(), small->Width());
    EXPECT_GT(large->Height(), small->Height());
}

}  // namespace
