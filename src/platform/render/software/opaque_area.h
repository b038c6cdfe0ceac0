// Engine-internal: the largest rectangle of a picture's pixels that is fully opaque, which the
// software renderer can copy without blending; the blend is then paid only around it.
#pragma once

#include <cstdint>

namespace lava {

struct OpaqueArea {
    int x = 0, y = 0, width = 0, height = 0;
    int Pixels() const { return width * height; }
    bool operator==(const OpaqueArea&) const = default;
};

// Pixels are 0xAARRGGBB, rows `pitch` pixels apart; empty when no pixel is opaque.
OpaqueArea LargestOpaqueArea(const uint32_t* argb, int width, int height, int pitch);

}  // namespace lava
