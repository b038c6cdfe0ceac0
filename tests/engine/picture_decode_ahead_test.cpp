// Pictures decoded ahead on worker threads: the same pixels, the same see-through-ness and the
// same logged reasons as pictures decoded when first drawn, in whatever order they are asked for,
// and a picture let go of before its turn costs nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/picture.h"

namespace lava {
namespace {

namespace fs = std::filesystem;

struct Decoded {
    std::vector<uint32_t> argb;
    bool opaque;
    std::vector<std::string> logged;
};

Decoded Take(const Picture& picture) {
    Log::StartCapture();
    Decoded out{{picture.Argb().begin(), picture.Argb().end()}, picture.Opaque(), {}};
    for (const Log::Line& line : Log::TakeCaptured()) out.logged.push_back(line.text);
    return out;
}

class PictureDecodeAheadTest : public testing::Test {
  protected:
    PictureDecodeAheadTest()
        : dir_(fs::temp_directory_path() / ("lava-decode-ahead-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~PictureDecodeAheadTest() override { fs::remove_all(dir_); }

    std::string Copy(const std::string& name) {
        const fs::path to = dir_ / name;
        fs::copy_file(fs::path(LAVA_TEST_DATA) / "Pictures" / name, to,
                      fs::copy_options::overwrite_existing);
        return to.string();
    }

    fs::path dir_;
};

TEST_F(PictureDecodeAheadTest, GivesWhatADecodeWhenDrawnGives) {
    struct Case {
        const char* what;
        const char* picture;
        // Done to the file once both pictures have read its header.
        std::function<void(const std::string& file)> spoil;
    };
    const Case cases[] = {
        {"a whole picture", "quadrants.png", [](const std::string&) {}},
        {"one with see-through pixels", "coin.png", [](const std::string&) {}},
        {"a damaged middle", "stripes.png",
         [](const std::string& file) {
             std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
             out.seekp(std::streamoff(fs::file_size(file) / 2));
             out.write("\xde\xad\xbe\xef", 4);
         }},
        {"a file gone", "frame_a.png", [](const std::string& file) { fs::remove(file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Copy(c.picture);
        auto ahead = Picture::LoadFile(file);
        auto drawn = Picture::LoadFile(file);
        ASSERT_TRUE(ahead && drawn);
        c.spoil(file);
        ahead->DecodeAhead();
        const int before = Picture::FilesDecoded();
        const Decoded a = Take(*ahead);
        const Decoded d = Take(*drawn);
        EXPECT_EQ(Picture::FilesDecoded(), before + 2) << "each once";
        EXPECT_TRUE(ahead->Decoded());
        EXPECT_EQ(a.argb.size(), size_t(ahead->Width()) * size_t(ahead->Height()));
        EXPECT_EQ(a.argb, d.argb);
        EXPECT_EQ(a.opaque, d.opaque);
        EXPECT_EQ(a.logged, d.logged);
    }
}

TEST_F(PictureDecodeAheadTest, ManyAtOnceTakenInAnyOrderOrNever) {
    const std::vector<std::string> files = {Copy("quadrants.png"), Copy("coin.png"),
                                            Copy("stripes.png"), Copy("frame_b.png")};
    std::vector<std::shared_ptr<Picture>> pictures;
    for (int round = 0; round < 8; ++round)
        for (const std::string& file : files) {
            pictures.push_back(Picture::LoadFile(file));
            pictures.back()->DecodeAhead();
            pictures.back()->DecodeAhead();  // a second ask changes nothing
        }
    // Every other picture is let go of before anyone asks for its pixels; the rest are asked for
    // from the last one handed in.
    for (size_t i = 0; i < pictures.size(); i += 2) pictures[i].reset();
    for (size_t i = pictures.size(); i-- > 0;) {
        if (!pictures[i]) continue;
        SCOPED_TRACE(i);
        auto drawn = Picture::LoadFile(files[i % files.size()]);
        EXPECT_EQ(Take(*pictures[i]).argb, Take(*drawn).argb);
    }
}

}  // namespace
}  // namespace lava
