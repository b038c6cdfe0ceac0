// A halo behind rendered glyphs in a colour of its own: an outline, a soft glow or, shifted, a
// drop shadow. It lets a label read on a busy or a like-coloured background without a backing.
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace lava {

class Picture;

struct TextHalo {
    int radius = 0;    // pixels the glyphs are grown by
    int softness = 0;  // pixels over which the grown edge fades out
    int dx = 0;        // pixels the halo is shifted by, x right and y down
    int dy = 0;
    Rgba colour{0, 0, 0, 1};

    bool Any() const { return radius > 0 || softness > 0 || dx != 0 || dy != 0; }
    bool operator==(const TextHalo&) const = default;
};

// How far the halo reaches past each side of the glyphs' picture, in pixels.
struct HaloMargins {
    int left = 0, top = 0, right = 0, bottom = 0;
};
HaloMargins MarginsOf(const TextHalo& halo);

// The glyphs (white, their alpha the coverage) painted in `fill` over the halo, in a picture
// larger by MarginsOf(halo) on each side.
std::shared_ptr<Picture> WithHalo(const Picture& glyphs, Rgba fill, const TextHalo& halo);

}  // namespace lava
