/*
 * Looks up a scaled, mirrored and tinted copy by its whole set of draw parameters, and makes one
 * when its draws have earned it. A request without a copy is noted in this frame's list of misses,
 * checked against the previous frame's. EndFrame must run once after each frame's draws, since it
 * turns the one list into the other and drops idle copies. Surfaces are raw pointers here, so
 * every path that removes an entry frees its surface first.
 */
#include "platform/render/software/copy_cache.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/render/software/sampling.h"

namespace lava {

namespace {

// Only a key, in the order RRGGBBAA, unlike the copies' pixels: {255, 128, 0, 255} gives
// 0xff8000ff.
uint32_t Packed(SDL_Color c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | uint32_t(c.a);
}

}  // namespace

bool CopyCache::Key::operator==(const Key& o) const {
    return picture == o.picture && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width &&
           height == o.height && flip == o.flip && colour == o.colour;
}

// Takes in every field that operator== compares; a field added to Key belongs in both.
size_t CopyCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.picture);
    for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, k.width, k.height, int(k.flip)})
        h = h * 1000003u ^ size_t(unsigned(v));
    return h * 1000003u ^ k.colour;
}

CopyCache::~CopyCache() {
    Clear();
}

void CopyCache::Clear() {
    // The surface only borrows its pixels, which go with the entry when the map is cleared.
    for (auto& [key, entry] : entries_) SDL_FreeSurface(entry.copy.surface);
    entries_.clear();
    missed_.clear();
    missedBefore_.clear();
}

const ReadyCopy* CopyCache::Picture(const lava::Picture& picture, const SDL_Rect& source, int width,
                                    int height, Flip flip, SDL_Color colour, int shown) {
    // Multiplied in 64 bits, so that huge sizes cannot overflow past the limit.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMostPixels) return nullptr;
    Key key{&picture, source, width, height, flip, Packed(colour)};
    auto it = entries_.find(key);
    // A new picture may live where a freed one was: the weak handle tells them apart.
    if (it != entries_.end() && !it->second.picture.expired()) {
        it->second.asked = true;
        return &it->second.copy;
    }
    if (it != entries_.end()) {
        SDL_FreeSurface(it->second.copy.surface);
        entries_.erase(it);
    }
    auto same = [&](const Missed& m) { return m.key == key; };
    const int64_t pixels = int64_t(width) * height;
    auto now = std::find_if(missed_.begin(), missed_.end(), same);
    // Missed earlier in this frame: a fully shown 100 x 50 draw notes 5000 pixels, so the second
    // such draw makes the copy.
    if (now != missed_.end()) {
        if (now->drawn < pixels) {
            now->drawn += shown;
            return nullptr;
        }
    } else {
        auto before = std::find_if(missedBefore_.begin(), missedBefore_.end(), same);
        // Frames running count 1, 2, 3 as misses; the fourth reaches kSteadyFrames and goes on to
        // make the copy.
        int frames = before == missedBefore_.end() ? 1 : before->frames + 1;
        if (frames < kSteadyFrames) {
            missed_.push_back({key, frames, shown});
            return nullptr;
        }
    }

    // Sampled as SDL's scaling blit would, mirrored on the way.
    ReadyCopy copy;
    copy.pixels.reset(new Uint32[size_t(pixels)]);
    copy.surface = SDL_CreateRGBSurfaceWithFormatFrom(copy.pixels.get(), width, height, 32,
                                                      width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!copy.surface) {
        Log::Error(std::string("cannot make a ready copy of a picture: ") + SDL_GetError());
        return nullptr;
    }
    Uint32* out = copy.pixels.get();
    const Uint32* from = picture.Argb().data();
    NearestSteps(columns_, source.x, width, 0, source.w, width, int(flip) & int(Flip::Horizontal));
    NearestSteps(rows_, source.y, height, 0, source.h, height, int(flip) & int(Flip::Vertical));
    for (int y = 0; y < height; ++y)
        SampleRow(from + size_t(rows_[size_t(y)]) * size_t(picture.Width()), columns_, colour,
                  out + size_t(y) * size_t(width));
    copy.opaque = picture.Opaque() && colour.a == 255
                      ? OpaqueArea{0, 0, width, height}
                      : LargestOpaqueArea(out, width, height, width);
    Entry entry;
    // Empty unless a shared_ptr owns the picture, and the entry would then count as expired at the
    // next lookup.
    entry.picture = picture.weak_from_this();
    entry.copy = std::move(copy);
    // The map's elements stay put when it grows, so the pointer holds until this entry is removed
    // or replaced.
    return &entries_.insert_or_assign(key, std::move(entry)).first->second.copy;
}

void CopyCache::EndFrame() {
    std::swap(missed_, missedBefore_);
    missed_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A copy made in this frame starts as asked for, so it survives this call and goes at the
        // next if not drawn between.
        if (!it->second.asked) {
            SDL_FreeSurface(it->second.copy.surface);
            it = entries_.erase(it);
        } else {
            it->second.asked = false;
            ++it;
        }
    }
}

}  // namespace lava
