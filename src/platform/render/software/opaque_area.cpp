#include "platform/render/software/opaque_area.h"

#include <cstddef>
#include <vector>

namespace lava {

// Row by row, each column's run of opaque pixels ending in that row is a histogram; the largest
// rectangle under each histogram, found with a stack of rising bars, is the largest overall.
OpaqueArea LargestOpaqueArea(const uint32_t* argb, int width, int height, int pitch) {
    OpaqueArea best;
    if (width <= 0 || height <= 0) return best;
    std::vector<int> run(size_t(width) + 1, 0);  // the extra bar of 0 empties the stack
    std::vector<int> rising;
    rising.reserve(size_t(width) + 1);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = argb + size_t(y) * size_t(pitch);
        for (int x = 0; x < width; ++x)
            run[size_t(x)] = (row[x] >> 24) == 0xff ? run[size_t(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            while (!rising.empty() && run[size_t(rising.back())] >= run[size_t(x)]) {
                int h = run[size_t(rising.back())];
                rising.pop_back();
                int left = rising.empty() ? 0 : rising.back() + 1;
                if (h * (x - left) > best.Pixels()) best = {left, y - h + 1, x - left, h};
            }
            rising.push_back(x);
        }
    }
    return best;
}

}  // namespace lava
