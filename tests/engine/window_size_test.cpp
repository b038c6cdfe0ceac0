// A window opens portrait and wholly on the screen: the default size comes from the display's
// usable area, an asked-for size is scaled down to fit it, and both leave room for a title bar.
#include "platform/backend/window_size.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lava::ScreenSize;

std::string Text(ScreenSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// What every window must be on a known display: inside the usable area with a tenth of each
// side to spare.
void ExpectRoomToSpare(ScreenSize window, ScreenSize usable) {
    EXPECT_LE(window.width, usable.width - usable.width / 10) << Text(window);
    EXPECT_LE(window.height, usable.height - usable.height / 10) << Text(window);
}

TEST(WindowSize, TheDefaultIsTheLargestPortraitWindowTheUsableAreaHolds) {
    struct Case {
        ScreenSize usable;
        ScreenSize expected;
    };
    const std::vector<Case> cases = {
        {{1366, 768}, {387, 688}},     // the laptop screen where 540x960 lost its title bar
        {{1920, 1050}, {531, 944}},    // full HD less a panel
        {{1280, 1024}, {513, 912}},    // an old 5:4 monitor
        {{3840, 2130}, {1071, 1904}},  // 4K: the game grows with the screen
        {{1080, 1860}, {936, 1664}},   // a monitor turned portrait: its width is the limit
        {{800, 480}, {243, 432}},      // smaller than the least the window is usually allowed
        {{20, 20}, {9, 16}},           // a screen with no room at all still gets a window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("usable " + Text(c.usable));
        const ScreenSize window = lava::DefaultWindowSize(c.usable);
        EXPECT_EQ(window, c.expected) << Text(window);
        EXPECT_EQ(window.width * 16, window.height * 9) << "exactly 9:16: " << Text(window);
        ExpectRoomToSpare(window, c.usable);
    }
    EXPECT_EQ(lava::DefaultWindowSize({}), lava::kDesignWindowSize) << "display unknown";
}

TEST(WindowSize, AnAskedSizeIsKeptWhenItFitsAndScaledDownWithItsShapeWhenNot) {
    struct Case {
        ScreenSize asked;
        ScreenSize usable;
        ScreenSize expected;
    };
    const std::vector<Case> cases = {
        {{540, 960}, {1920, 1080}, {540, 960}},               // fits: kept as asked
        {{540, 960}, {1366, 768}, {389, 692}},                // too tall: the height is the limit
        {{3000, 1000}, {1366, 768}, {1230, 410}},             // too wide: the width is the limit
        {{2147483647, 2147483647}, {1366, 768}, {692, 692}},  // no overflow on the way
        {{1, 100000}, {1366, 768}, {1, 692}},                 // never narrower than a pixel
        {{720, 1280}, {}, {720, 1280}},                       // display unknown: as asked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("asked " + Text(c.asked) + " on " + Text(c.usable));
        const ScreenSize window = lava::FitWindowSize(c.asked, c.usable);
        EXPECT_EQ(window, c.expected) << Text(window);
        if (c.usable.width > 0) ExpectRoomToSpare(window, c.usable);
    }
}

}  // namespace
