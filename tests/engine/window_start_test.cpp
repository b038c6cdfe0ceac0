// A window's start, on SDL's dummy display. Its first frame counts the start as the longest frame
// the game allows, however long the start took, so the home screen's first picture is the same on
// every start; the frames after it count the real time between them. A renderer put off is made
// when asked for, or at the first draw, and the window's screen is the same size before and
// after. A window asked for the size it has keeps it; asked for another, takes that one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/core/frame_time.h"

namespace lava {
namespace {

TEST(WindowStart, TheFirstFrameCountsTheLongestFrameAndTheNextOnesTheRealTime) {
    struct Case {
        const char* what;
        std::chrono::milliseconds startTakes;
    };
    for (const Case& c : {Case{"a quick start", std::chrono::milliseconds(0)},
                          Case{"a slow start", std::chrono::milliseconds(150)}}) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto backend = MakeWindowBackend(BackendConfig{}, error);
        if (!backend) GTEST_SKIP() << "no window here: " << error;
        std::this_thread::sleep_for(c.startTakes);
        EXPECT_DOUBLE_EQ(backend->RealFrameSeconds(), double(kMaxFrameSeconds));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(backend->RealFrameSeconds(), 0.019) << "the real time since the first frame";
    }
}

TEST(WindowStart, ARendererPutOffIsMadeWhenAskedForOrAtTheFirstDraw) {
    std::string error;
    auto atOnce = MakeWindowBackend(BackendConfig{}, error);
    if (!atOnce) GTEST_SKIP() << "no window here: " << error;
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked for" : "at the first draw");
        BackendConfig config;
        config.drawingStartsLater = true;
        auto later = MakeWindowBackend(config, error);
        ASSERT_NE(later, nullptr) << error;
        EXPECT_EQ(later->Size(), atOnce->Size()) << "the scene lays out for the same screen";
        if (asked) {
            EXPECT_TRUE(later->StartDrawing(error)) << error;
            EXPECT_TRUE(later->StartDrawing(error)) << "a second ask changes nothing";
        }
        EXPECT_NE(later->Drawing(), nullptr);
        EXPECT_EQ(later->Size(), atOnce->Size());
        later->Present();
    }
}

TEST(WindowStart, AWindowReopenedAtItsSizeStaysAndAnotherSizeIsTaken) {
    std::string error;
    auto backend = MakeWindowBackend(BackendConfig{}, error);
    if (!backend) GTEST_SKIP() << "no window here: " << error;
    const ScreenSize opened = backend->Window().size;
    const ScreenSize other{opened.width - 18, opened.height - 32};
    for (const ScreenSize asked : {opened, other, other, opened}) {
        SCOPED_TRACE(std::to_string(asked.width) + "x" + std::to_string(asked.height));
        backend->SetWindowSize(asked);
        EXPECT_FALSE(backend->Window().fullscreen);
        EXPECT_EQ(backend->Window().size, asked);
    }
}

}  // namespace
}  // namespace lava
