/*
 * Draws a text picture in a fill colour over a soft, optionally shifted halo grown from its
 * glyphs. WithHalo enlarges the picture by MarginsOf, marks the shifted glyph pixels, has
 * ChamferDistances measure how far each pixel lies from them, and turns that distance into halo
 * opacity under the fill. Only the alpha of the source picture is read; its colours are ignored.
 */
#include "platform/uikit/text_halo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/render/picture.h"

namespace lava {

namespace {

// Chamfer steps: a straight step costs 3, a diagonal one 4, so 3 is one pixel.
constexpr int kStraight = 3;
constexpr int kDiagonal = 4;
// A glyph pixel at least half covered is where the halo grows from.
constexpr uint32_t kInsideAlpha = 128;

// Distance of every pixel to the nearest inside one, in thirds of a pixel: two sweeps, each
// taking the neighbours it has already seen.
std::vector<int> ChamferDistances(const std::vector<uint8_t>& inside, int w, int h) {
    // Halved so that adding a step cost cannot overflow. If no pixel is inside, all distances stay
    // huge and no halo appears.
    const int far = std::numeric_limits<int>::max() / 2;
    std::vector<int> d(inside.size());
    for (size_t i = 0; i < inside.size(); ++i) d[i] = inside[i] ? 0 : far;
    auto relax = [&](int x, int y, int nx, int ny, int cost) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
        int& here = d[size_t(y * w + x)];
        here = std::min(here, d[size_t(ny * w + nx)] + cost);
    };
    // Runs down and rightwards because relax needs the left and upper neighbours finished. A pixel
    // two right and one down of an inside one gets 4 + 3 = 7, or 2.33 pixels against a true 2.24.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            relax(x, y, x - 1, y, kStraight);
            relax(x, y, x, y - 1, kStraight);
            relax(x, y, x - 1, y - 1, kDiagonal);
            relax(x, y, x + 1, y - 1, kDiagonal);
        }
    }
    // The opposite order brings in distances from the right and below, which the first sweep could
    // not know.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, x + 1, y, kStraight);
            relax(x, y, x, y + 1, kStraight);
            relax(x, y, x + 1, y + 1, kDiagonal);
            relax(x, y, x - 1, y + 1, kDiagonal);
        }
    }
    return d;
}

uint8_t Channel(float value) {
    return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

HaloMargins MarginsOf(const TextHalo& halo) {
    // The extra pixel leaves room for the fade to reach zero. With radius 2, softness 1 and dx 3
    // the reach is 4, so the left margin is 1 and the right 7; clamping at 0 keeps a large shift
    // from cropping the glyphs.
    const int reach = halo.radius + halo.softness + 1;
    return {std::max(0, reach - halo.dx), std::max(0, reach - halo.dy),
            std::max(0, reach + halo.dx), std::max(0, reach + halo.dy)};
}

std::shared_ptr<Picture> WithHalo(const Picture& glyphs, Rgba fill, const TextHalo& halo) {
    const HaloMargins m = MarginsOf(halo);
    const int gw = glyphs.Width(), gh = glyphs.Height();
    const int w = gw + m.left + m.right, h = gh + m.top + m.bottom;
    const uint32_t* pixels = glyphs.Argb().data();
    auto glyphAlpha = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= gw || y >= gh) return 0.0f;
        return float(pixels[size_t(y * gw + x)] >> 24) / 255.0f;
    };

    // Looking up at minus dx, dy moves the marked shape by plus dx, dy, while the fill below is
    // sampled without the shift.
    std::vector<uint8_t> inside(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            inside[size_t(y * w + x)] =
                glyphAlpha(x - m.left - halo.dx, y - m.top - halo.dy) * 255.0f >= kInsideAlpha;
    const std::vector<int> distance = ChamferDistances(inside, w, h);

    std::vector<uint32_t> argb(size_t(w) * size_t(h));
    const float fullUpTo = float(halo.radius) - 0.5f;
    const float fade = float(halo.softness) + 1.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float d = float(distance[size_t(y * w + x)]) / kStraight;
            // With radius 2 and softness 1, distances 1, 2, 3 and 4 give 1, 0.75, 0.25 and 0.
            // Inside pixels are set to 1 apart, since at radius 0 and softness 0 the formula would
            // give them only 0.5.
            const float grown = d == 0 ? 1 : std::clamp(1 - (d - fullUpTo) / fade, 0.0f, 1.0f);
            const float ha = halo.colour.a * grown;
            const float fa = fill.a * glyphAlpha(x - m.left, y - m.top);
            const float a = fa + ha * (1 - fa);
            // Skipping leaves the pixel at zero, fully transparent, and keeps mix from dividing by
            // zero.
            if (a <= 0) continue;
            // Weighs fill over halo, then divides by the joint alpha, because the colour is stored
            // unmultiplied: fa 0.5 over ha 1 gives an opaque, even blend.
            auto mix = [&](float f, float c) { return (f * fa + c * ha * (1 - fa)) / a; };
            argb[size_t(y * w + x)] = uint32_t(Channel(a)) << 24 |
                                      uint32_t(Channel(mix(fill.r, halo.colour.r))) << 16 |
                                      uint32_t(Channel(mix(fill.g, halo.colour.g))) << 8 |
                                      Channel(mix(fill.b, halo.colour.b));
        }
    }
    return Picture::FromArgb(w, h, std::move(argb));
}

}  // namespace lava
