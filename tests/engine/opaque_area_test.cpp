// The largest fully opaque rectangle, which the software renderer copies without blending.
#include "platform/render/software/opaque_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lava {
namespace {

// Rows of '#' (opaque), '+' (see-through in part) and '.' (clear), as 0xAARRGGBB pixels.
std::vector<uint32_t> Pixels(const std::vector<std::string>& rows) {
    std::vector<uint32_t> out;
    for (const std::string& row : rows)
        for (char c : row) out.push_back(c == '#' ? 0xff336699u : c == '+' ? 0xfe336699u : 0u);
    return out;
}

TEST(LargestOpaqueArea, FindsTheLargestRectangleOfOpaquePixels) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        OpaqueArea expected;
    };
    const Case cases[] = {
        {"all opaque", {"###", "###"}, {0, 0, 3, 2}},
        {"nothing opaque", {"+.+", ".+."}, {0, 0, 0, 0}},
        {"a soft rim round a solid middle",
         {"++++++", "+####+", "+####+", "+####+", "++++++"},
         {1, 1, 4, 3}},
        {"a tall thin block beats a short wide one",
         {"#.....", "#.####", "#.....", "#.....", "#....."},
         {0, 0, 1, 5}},
        {"a notch splits the middle", {"######", "##.###", "######"}, {3, 0, 3, 3}},
        {"almost opaque does not count", {"##+", "###"}, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        int width = int(c.rows[0].size()), height = int(c.rows.size());
        auto pixels = Pixels(c.rows);
        EXPECT_EQ(LargestOpaqueArea(pixels.data(), width, height, width), c.expected) << c.what;
    }
}

TEST(LargestOpaqueArea, ReadsRowsByTheirPitch) {
    // Two rows of three pixels, each row followed by two opaque pixels that are not its own.
    auto pixels = Pixels({"+####", "#####"});
    EXPECT_EQ(LargestOpaqueArea(pixels.data(), 3, 2, 5), (OpaqueArea{1, 0, 2, 2}));
    EXPECT_EQ(LargestOpaqueArea(pixels.data(), 0, 2, 5), (OpaqueArea{}));
}

}  // namespace
}  // namespace lava
