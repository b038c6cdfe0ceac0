// Floats in saved records are written by hand so the browser build writes them too: the text must
// be exactly what the desktop's std::to_chars gives, or a profile would read differently.
#include "platform/storage/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

std::string ToChars(float value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void ExpectLikeToChars(float value) {
    ASSERT_EQ(lava::ShortestFloatText(value), ToChars(value))
        << "bits 0x" << std::hex << std::bit_cast<uint32_t>(value);
}

TEST(FloatText, WritesTheGamesKindOfNumbersAsToCharsDoes) {
    const float values[] = {0.0f,      -0.0f,      1.0f,        -1.0f,       0.1f,
                            0.75f,     2.6f,       5.0f,        10.0f,       100000.0f,
                            123456.0f, 1e7f,       1e-4f,       0.001f,      1.5e-7f,
                            3.0e38f,   -0.015625f, 16777216.0f, 0.33333334f, 123456792.0f};
    for (float value : values) ExpectLikeToChars(value);
}

TEST(FloatText, WritesEveryPowerOfTwoAndTheExtremesAsToCharsDoes) {
    // Powers of two have a narrower gap below them than above: the shortest digits are found there.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        ExpectLikeToChars(std::ldexp(1.0f, exponent));
        ExpectLikeToChars(-std::ldexp(1.0f, exponent));
    }
    ExpectLikeToChars(std::numeric_limits<float>::max());
    ExpectLikeToChars(std::numeric_limits<float>::min());
    ExpectLikeToChars(std::numeric_limits<float>::denorm_min());
    ExpectLikeToChars(std::nextafter(std::numeric_limits<float>::min(), 0.0f));
}

TEST(FloatText, WritesRandomFloatsAsToCharsDoes) {
    std::mt19937 bits(26);
    for (int i = 0; i < 300000; ++i) {
        const float value = std::bit_cast<float>(uint32_t(bits()));
        if (std::isfinite(value)) ExpectLikeToChars(value);
    }
}

}  // namespace
