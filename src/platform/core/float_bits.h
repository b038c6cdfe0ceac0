// A float's bits and back, for files that keep floats exactly. std::bit_cast says the same, but
// the browser build's C++ library has no std::bit_cast.
#pragma once

#include <cstdint>
#include <cstring>

namespace lava {

inline uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float FloatFromBits(uint32_t bits) {
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace lava
