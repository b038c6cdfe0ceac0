/*
 * Builds textures already cropped, scaled, tinted and mirrored, so that a repeated draw can reuse
 * the finished pixels. Picture and Solid ask Find first; on a miss they lock a new streaming
 * texture, write its pixels, unlock it and hand it to Keep. Find marks an entry as asked for, and
 * EndFrame drops the unmarked ones. Answers point into entries_, so they must not be used once
 * their entry is dropped. Null means the size was refused or SDL failed.
 */
#include "platform/copy_cache.h"

#include <algorithm>
#include <functional>

#include "platform/log.h"
#include "platform/picture.h"

namespace lava {

namespace {

// Red lands in the top byte and alpha in the lowest: {255, 128, 0, 255} gives 0xff8000ff.
uint32_t Packed(SDL_Color c) {
    return uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | uint32_t(c.a);
}

// Flips in place; pitch counts pixels, not bytes. With an odd height the middle row stays: of 5
// rows, 0 swaps with 4 and 1 with 3.
void Mirror(Uint32* pixels, int width, int height, int pitch, Flip flip) {
    auto row = [&](int y) { return pixels + size_t(y) * size_t(pitch); };
    if (int(flip) & int(Flip::Horizontal))
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    if (int(flip) & int(Flip::Vertical))
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
}

// A streaming texture's pixels are the software renderer's own surface: written in place.
SDL_Texture* LockedTexture(SDL_Renderer* renderer, Uint32 format, int width, int height,
                           Uint32*& pixels, int& pitch) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    void* locked = nullptr;
    int bytes = 0;
    if (texture && SDL_LockTexture(texture, nullptr, &locked, &bytes) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        Log::Error(std::string("cannot make a ready copy of a picture: ") + SDL_GetError());
        return nullptr;
    }
    // The texture is handed over still locked, so the caller must unlock it before drawing.
    // Dividing by 4 relies on a format of four bytes a pixel.
    pixels = static_cast<Uint32*>(locked);
    pitch = bytes / 4;
    return texture;
}

}  // namespace

bool CopyCache::Key::operator==(const Key& o) const {
    return picture == o.picture && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width &&
           height == o.height && flip == o.flip && colour == o.colour;
}

// Covers the same fields as operator==, so equal keys hash alike. Multiplying before each xor
// makes the order count, which helps tell 10 x 20 from 20 x 10.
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
    // The entries hold raw texture pointers, so each texture is destroyed before its entry is
    // forgotten.
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.copy.texture);
    entries_.clear();
}

const ReadyCopy* CopyCache::Find(SDL_Renderer* renderer, const Key& key,
                                 const lava::Picture* picture) {
    // A texture works only with the renderer that made it, so a change of renderer empties the
    // cache.
    if (renderer != renderer_) {
        Clear();
        renderer_ = renderer;
    }
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    // A new picture may live where a freed one was: the weak handle tells them apart.
    if (picture && it->second.picture.expired()) {
        SDL_DestroyTexture(it->second.copy.texture);
        entries_.erase(it);
        return nullptr;
    }
    it->second.asked = true;
    return &it->second.copy;
}

const ReadyCopy* CopyCache::Keep(const Key& key, const lava::Picture* picture,
                                 const ReadyCopy& copy) {
    Entry entry;
    // The picture must be owned by a shared_ptr, or this handle is empty and Find takes the copy
    // for a stale one. Solid colours leave it empty too, which is why Find tests it only when
    // given a picture.
    if (picture) entry.picture = picture->weak_from_this();
    entry.copy = copy;
    // Callers come here only after Find answered null, so no live texture is overwritten and
    // leaked.
    return &entries_.insert_or_assign(key, entry).first->second.copy;
}

const ReadyCopy* CopyCache::Picture(SDL_Renderer* renderer, const lava::Picture& picture,
                                    const SDL_Rect& source, int width, int height, Flip flip,
                                    SDL_Color colour) {
    // The product is taken in 64 bits: 100000 x 100000 would overflow an int before it could be
    // compared.
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMostPixels) return nullptr;
    Key key{&picture, source, width, height, flip, Packed(colour)};
    if (const ReadyCopy* found = Find(renderer, key, &picture)) return found;

    ReadyCopy copy{nullptr, width, height, {}};
    Uint32* pixels = nullptr;
    int pitch = 0;
    copy.texture = LockedTexture(renderer, SDL_PIXELFORMAT_ARGB8888, width, height, pixels, pitch);
    if (!copy.texture) return nullptr;
    // The pixels are read below as 32-bit ARGB, so the picture's surface must be in that format.
    SDL_Surface* from = picture.Surface();
    // Views of both pixel stores, so that the picture's own surface keeps its settings.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(from->pixels, from->w, from->h, 32,
                                                           from->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch * 4,
                                                             SDL_PIXELFORMAT_ARGB8888);
    bool made = view && target;
    if (made) {
        // Without blending, the scaled pixels replace whatever the locked memory held and keep
        // their alpha. The tint multiplies each channel: 200 under a modulation of 128 becomes
        // about 100.
        SDL_SetSurfaceBlendMode(view, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(view, colour.r, colour.g, colour.b);
        SDL_SetSurfaceAlphaMod(view, colour.a);
        SDL_Rect part = source;
        made = SDL_BlitScaled(view, &part, target, nullptr) == 0;
    }
    if (made) {
        // Mirroring comes before the search for the opaque area, so that the area matches the
        // final pixels. An opaque picture at full alpha needs no search.
        Mirror(pixels, width, height, pitch, flip);
        copy.opaque = picture.Opaque() && colour.a == 255
                          ? OpaqueArea{0, 0, width, height}
                          : LargestOpaqueArea(pixels, width, height, pitch);
    }
    // Both surfaces only borrow their pixels, and the target's go away with the unlock, so they
    // are freed first. Either may be null here, which SDL accepts.
    SDL_FreeSurface(view);
    SDL_FreeSurface(target);
    SDL_UnlockTexture(copy.texture);
    if (!made) {
        Log::Error(std::string("cannot scale a picture: ") + SDL_GetError());
        SDL_DestroyTexture(copy.texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    return Keep(key, &picture, copy);
}

const ReadyCopy* CopyCache::Solid(SDL_Renderer* renderer, int width, int height, SDL_Color colour) {
    if (width <= 0 || height <= 0 || int64_t(width) * height > kMostPixels) return nullptr;
    // Alpha is forced before the key is made, so colours that differ only in alpha share one copy.
    colour.a = 255;
    // The null picture keeps these keys apart from those of Picture, which hold a real address.
    Key key{nullptr, {}, width, height, Flip::None, Packed(colour)};
    if (const ReadyCopy* found = Find(renderer, key, nullptr)) return found;

    ReadyCopy copy{nullptr, width, height, {0, 0, width, height}};
    Uint32* pixels = nullptr;
    int pitch = 0;
    // No alpha channel: blended by the alpha modulation alone, the renderer's fastest blend.
    copy.texture = LockedTexture(renderer, SDL_PIXELFORMAT_RGB888, width, height, pixels, pitch);
    if (!copy.texture) return nullptr;
    Uint32 value = 0xff000000u | Uint32(colour.r) << 16 | Uint32(colour.g) << 8 | colour.b;
    // Filled row by row, since the pitch may be wider than the picture.
    for (int y = 0; y < height; ++y) std::fill_n(pixels + size_t(y) * size_t(pitch), width, value);
    SDL_UnlockTexture(copy.texture);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    return Keep(key, nullptr, copy);
}

// Meant to run once a frame, after the drawing. A copy found in frame 7 but not in frame 8 loses
// its mark at the end of 7 and is destroyed at the end of 8.
void CopyCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.asked) {
            SDL_DestroyTexture(it->second.copy.texture);
            it = entries_.erase(it);
        } else {
            it->second.asked = false;
            ++it;
        }
    }
}

}  // namespace lava
