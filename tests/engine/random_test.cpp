// The shared generator's draws stay inside their documented bounds, ends included where promised.
#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <cstdint>

using lava::Random;

struct RawCase {
    // Returned unchanged by every draw in the case, so Below and Between are judged on the same
    // raw number.
    uint32_t raw;
    int n;
    int expectedBelow;
    float a, b, expectedBetween;
};

TEST(Random, ExtremesOfTheRawSourceReachExactlyTheDocumentedEnds) {
    const RawCase cases[] = {
        {0, 7, 0, 0.0f, 1.0f, 0.0f},
        {UINT32_MAX, 7, 6, 0.0f, 1.0f, 1.0f},  // int never reaches n, float reaches b
        {UINT32_MAX, 2, 1, -2.6f, 2.6f, 2.6f},
        {0, 2, 0, -2.6f, 2.6f, -2.6f},
        {UINT32_MAX / 2, 2, 0, 0.0f, 1.0f, 0.5f},
        {UINT32_MAX, 1, 0, 3.0f, 3.0f, 3.0f},
    };
    for (const auto& c : cases) {
        Random r(1);
        r.SetRawSourceForTest([&] { return c.raw; });
        EXPECT_EQ(r.Below(c.n), c.expectedBelow) << c.raw << " below " << c.n;
        // The middle row's raw value, 2147483647, falls just short of half the range, so 0.5 is
        // expected only within a tolerance.
        EXPECT_NEAR(r.Between(c.a, c.b), c.expectedBetween, 1e-6) << c.raw;
    }
}

TEST(Random, NonPositiveCountsAnswerZero) {
    Random r(3);
    EXPECT_EQ(r.Below(0), 0);
    EXPECT_EQ(r.Below(-4), 0);
}

TEST(Random, SameSeedSameDrawsAndEveryValueReached) {
    Random a(42), b(42);
    int seen[7] = {};
    for (int i = 0; i < 2000; ++i) {
        int x = a.Below(7);
        ASSERT_EQ(x, b.Below(7));
        // Fatal checks, because x indexes seen below and a draw outside 0..6 would write past the
        // array.
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 7);
        ++seen[x];
    }
    // An even spread gives about 286 per value (2000 / 7), so 200 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 200) << "draws should be spread over 0..6";
}
