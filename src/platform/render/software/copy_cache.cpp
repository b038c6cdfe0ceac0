/*
 * Answers a draw with a finished surface once the same picture, source part, size, flip and tint
 * have come up for enough frames, and with nullptr before that. Picture() looks in entries_ first,
 * then counts misses through the two missed lists, and only then scales, tints, mirrors and
 * measures a new copy. EndFrame() has to follow each frame's draws, since it both ages the counts
 * and frees the copies not asked for. A returned pointer points into entries_, so it must not be
 * held past EndFrame() or Clear().
 */
#include "platform/render/software/copy_cache.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"
#include "platform/render/detail/picture_surface.h"
#include "platform/render/picture.h"

namespace lava {

namespace {

uint32_t Packed(SDL_Color c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | uint32_t(c.a);
}

void Mirror(Uint32* pixels, int width, int height, int pitch, Flip flip) {
    auto row = [&](int y) { return pixels + size_t(y) * size_t(pitch); };
    if (int(flip) & int(Flip::Horizontal))
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    if (int(flip) & int(Flip::Vertical))
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
}

}  // namespace

bool CopyCache::Key::operator==(const Key& o) const {
    return picture == o.picture && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width &&
           height == o.height && flip == o.flip && colour == o.colour;
}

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
    // An Entry has no destructor that frees its surface, so each erase has to be paired with a
    // free.
    for (auto& [key, entry] : entries_) SDL_FreeSurface(entry.copy.surface);
    entries_.clear();
    missed_.clear();
    missedBefore_.clear();
}

const ReadyCopy* CopyCache::Picture(const lava::Picture& picture, const SDL_Rect& source, int width,
                                    int height, Flip flip, SDL_Color colour) {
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
    auto before = std::find_if(missedBefore_.begin(), missedBefore_.end(),
                               [&](const Missed& m) { return m.key == key; });
    // Only last frame's list is read, so equal draws within one frame count once: the stored
    // counts go 1, 2, 3 and the fourth frame makes the copy.
    int frames = before == missedBefore_.end() ? 1 : before->frames + 1;
    if (frames < kSteadyFrames) {
        missed_.push_back({key, frames});
        return nullptr;
    }

    SDL_Surface* view = BorrowSurface(picture);
    SDL_Surface* made =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = view && made;
    if (ok) {
        // With blending off the tinted alpha lands in the copy as it is, instead of being laid
        // over the empty surface.
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(view, colour.r, colour.g, colour.b);
        SDL_SetSurfaceAlphaMod(view, colour.a);
        SDL_Rect part = source;
        ok = SDL_BlitScaled(view, &part, made, nullptr) == 0;
    }
    SDL_FreeSurface(view);
    if (!ok) {
        // missed_ gets no entry here, so the next frame counts from 1 again and a failing copy is
        // not tried every frame.
        Log::Error(std::string("cannot make a ready copy of a picture: ") + SDL_GetError());
        SDL_FreeSurface(made);
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(made->pixels);
    int pitch = made->pitch / 4;
    Mirror(pixels, width, height, pitch, flip);
    Entry entry;
    // A picture not held by a shared_ptr gives an empty handle, which reads as expired at the next
    // ask.
    entry.picture = picture.weak_from_this();
    entry.copy.surface = made;
    // Measured after Mirror(), so the area is in the copy's own mirrored pixels.
    entry.copy.opaque = picture.Opaque() && colour.a == 255
                            ? OpaqueArea{0, 0, width, height}
                            : LargestOpaqueArea(pixels, width, height, pitch);
    return &entries_.insert_or_assign(key, entry).first->second.copy;
}

void CopyCache::EndFrame() {
    std::swap(missed_, missedBefore_);
    missed_.clear();
    for (auto it = entries_.begin(); it != entries_.end();) {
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
