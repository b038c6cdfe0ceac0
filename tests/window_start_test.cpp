// A window's first frame, on SDL's dummy display: it counts the start as the longest frame the
// game allows, however long the start took, so the home screen's first picture is the same on
// every start; the frames after it count the real time between them.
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

}  // namespace
}  // namespace lava
