// A picture is judged by the size its header declares before anything decodes it, in every format
// a decoder would take: one that declares more than the game can hold is refused at once, however
// few bytes it takes, and one within the bounds is read at the size it declares.
#include "platform/render/detail/picture_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/picture.h"
#include "support/captured_errors.h"
#include "support/case_names.h"
#include "support/program_run.h"

namespace lava {
namespace {

namespace fs = std::filesystem;

std::string Little(uint64_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(char(uint8_t(v >> (8 * i))));
    return out;
}
std::string Big(uint64_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(char(uint8_t(v >> (8 * i))));
    return out;
}

// A 24-bit BMP of w x h; its pixels are there only when `pixels` is set.
std::string Bmp(uint32_t w, uint32_t h, bool pixels) {
    const uint32_t row = (w * 3 + 3) / 4 * 4;
    const uint32_t data = pixels ? row * h : 1124;
    std::string out = "BM" + Little(54 + data, 4) + Little(0, 4) + Little(54, 4);
    out += Little(40, 4) + Little(w, 4) + Little(h, 4) + Little(1, 2) + Little(24, 2);
    out += Little(0, 4) + Little(data, 4) + Little(2835, 4) + Little(2835, 4) + Little(0, 8);
    return out + std::string(data, '\x7f');
}

// A GIF whose screen is sw x sh and whose one frame is fw x fh, of one colour.
std::string Gif(uint32_t sw, uint32_t sh, uint32_t fw, uint32_t fh) {
    std::string out = "GIF89a" + Little(sw, 2) + Little(sh, 2) + "\x80" + std::string(2, '\0');
    out += std::string("\xff\x00\x00\x00\x00\x00", 6);  // two colours
    out += "\x2c" + Little(0, 4) + Little(fw, 2) + Little(fh, 2) + std::string(1, '\0');
    out += std::string("\x02\x02\x44\x01\x00\x3b", 6);
    return out;
}

std::string PngHeader(uint32_t w, uint32_t h) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out += Big(13, 4) + "IHDR" + Big(w, 4) + Big(h, 4) + std::string("\x08\x06\x00\x00\x00", 5);
    return out + Big(0, 4);  // the checksum is not what is judged
}

std::string Jpeg(uint32_t w, uint32_t h) {
    std::string out("\xff\xd8", 2);
    out += std::string("\xff\xe0", 2) + Big(16, 2) + "JFIF" + std::string(10, '\0');
    out += std::string("\xff\xc0", 2) + Big(11, 2) + "\x08" + Big(h, 2) + Big(w, 2) +
           std::string("\x01\x01\x11\x00", 4);
    return out + std::string("\xff\xd9", 2);
}

struct PictureCase {
    const char* name;
    std::string (*bytes)();
    int width;  // 0: refused
    int height;
    const char* why;
};

const PictureCase kCases[] = {
    {"BmpOf30000Squared", [] { return Bmp(30000, 30000, false); }, 0, 0, "30000x30000 pixels"},
    {"BmpStoredTopRowFirst", [] { return Bmp(30000, uint32_t(-30000), false); }, 0, 0,
     "30000x30000 pixels"},
    {"GifScreenOf30000Squared", [] { return Gif(30000, 30000, 1, 1); }, 0, 0, "30000x30000"},
    {"GifFrameOverItsScreen", [] { return Gif(1, 1, 30000, 30000); }, 0, 0, "30000x30000"},
    {"PngOf30000SquaredWithAByteAfterItsEnd",
     [] {
         return PngHeader(30000, 30000) + Big(0, 4) + "IEND" + std::string("\xae\x42\x60\x82", 4) +
                "x";
     },
     0, 0, "30000x30000"},
    {"PngOfOneSideOverTheBound", [] { return PngHeader(8193, 1); }, 0, 0, "8193x1"},
    {"PngOverTheBoundInAll", [] { return PngHeader(4097, 4096); }, 0, 0, "4097x4096"},
    {"JpegOf30000Squared", [] { return Jpeg(30000, 30000); }, 0, 0, "30000x30000"},
    {"NoPictureAtAll", [] { return std::string("just some text"); }, 0, 0, "no PNG, JPEG"},
    {"BmpOfNoPixels", [] { return Bmp(0, 5, true); }, 0, 0, "no pixels"},
    // Within the bounds: decoded, at the size the header gives.
    {"SmallBmp", [] { return Bmp(3, 2, true); }, 3, 2, ""},
    {"SmallGif", [] { return Gif(2, 2, 2, 2); }, 2, 2, ""},
};

class PictureHeaderTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureHeaderTest, IsJudgedByItsHeaderBeforeItIsDecoded) {
    const fs::path folder = test::ScratchFolder("picture-header");
    const fs::path file = folder / "picture";
    std::ofstream(file, std::ios::binary) << GetParam().bytes();
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    const std::shared_ptr<Picture> picture = Picture::LoadFile(file.string());
    const std::vector<std::string> errors = test::TakeCapturedErrors();
    Log::SetEchoToStderr(true);
    if (GetParam().width == 0) {
        EXPECT_EQ(picture, nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(GetParam().why), std::string::npos) << errors[0];
    } else {
        ASSERT_NE(picture, nullptr) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(picture->Width(), GetParam().width);
        EXPECT_EQ(picture->Height(), GetParam().height);
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureHeaderTest, ::testing::ValuesIn(kCases),
                         test::CaseName{});

}  // namespace
}  // namespace lava
