// Engine-internal, for the software renderer only: pictures made ready at the size they are
// drawn, mirrored and tinted as drawn, so that a draw is a plain copy of pixels (PixelTarget).
// Left to itself the software renderer scales, tints and blends in its slowest per-pixel loops,
// and scales a picture that crosses the screen's edge in full into a fresh surface every draw.
//
// A ready copy is made for a draw asked for in kSteadyFrames frames running, kept while it is
// drawn every frame and freed after the first frame that does not draw it: a picture whose size
// or colour changes every frame or every few (a pulse, a fading particle, the cut cell of a
// scrolling strip) is drawn straight instead (PixelTarget::Stretch), to the same pixels. Drawn
// many times in one frame (the tiles of a wall while the camera zooms), it gets its copy once
// that frame has drawn as many of its pixels straight as the copy would sample: never more
// than twice the cheaper of the two. Copies larger than kMostPixels are not made.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_context.h"
#include "platform/render/software/opaque_area.h"

namespace lava {

class Picture;

struct ReadyCopy {
    SDL_Surface* surface = nullptr;  // 0xAARRGGBB
    // Copied without blending; the rest of the copy is blended.
    OpaqueArea opaque;
    // The surface's pixels: sampled over at once, with nothing to clear first.
    std::unique_ptr<Uint32[]> pixels;
};

class CopyCache {
  public:
    static constexpr int kMostPixels = 4096 * 1024;
    static constexpr int kSteadyFrames = 4;

    CopyCache() = default;
    ~CopyCache();
    CopyCache(const CopyCache&) = delete;
    CopyCache& operator=(const CopyCache&) = delete;

    // The source part of the picture at width x height pixels, mirrored and multiplied by the
    // colour (alpha too), `shown` of its pixels on the screen; nullptr until asked for in
    // kSteadyFrames frames running or until this frame has drawn as many of its pixels
    // straight as the copy has, when too large, or when it cannot be made.
    const ReadyCopy* Picture(const lava::Picture& picture, const SDL_Rect& source, int width,
                             int height, Flip flip, SDL_Color colour, int shown);

    // Frees the copies that were not asked for since the last call.
    void EndFrame();
    void Clear();

  private:
    struct Key {
        const lava::Picture* picture;
        SDL_Rect source;
        int width, height;
        Flip flip;
        uint32_t colour;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const lava::Picture> picture;
        ReadyCopy copy;
        bool asked = true;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    // Draws without a copy, this frame and the one before, each with the frames running it has
    // been asked for; kept to reuse their storage.
    struct Missed {
        Key key;
        int frames;
        int64_t drawn;  // pixels drawn straight in its last frame
    };
    std::vector<Missed> missed_, missedBefore_;
    std::vector<int> columns_, rows_;  // the source's, of the copy being made
};

}  // namespace lava
