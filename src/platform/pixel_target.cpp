/*
 * Draws fills, blends and copies straight into the 32-bit pixels of a surface that an SDL renderer
 * also draws to. Callers give rectangles in screen coordinates; Cut moves them by the origin,
 * trims them to the clip and the surface, and flushes the renderer before the pixels are written.
 * The drawing methods go through Cut first and touch only what it leaves.
 */
#include "platform/pixel_target.h"

#include <algorithm>
#include <cstring>

namespace lava {

namespace {

// t / 255, rounded, for t up to 255 * 255 + 128 in each 16-bit half.
Uint32 Div255Pair(Uint32 t) {
    // Adding 128 to each half makes the division round: 127 gives 0, while 128 gives 1.
    t += 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Source over destination by the source's alpha; the alpha channel adds up as coverage does.
Uint32 Over(Uint32 s, Uint32 d, Uint32 a) {
    Uint32 keep = 255 - a;
    // Red and blue share one multiplication. The weights a and keep add up to 255, so neither half
    // exceeds 255 * 255 and blue never carries into red.
    Uint32 rb = Div255Pair((s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * keep);
    Uint32 g = Div255Pair(((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * keep);
    // Half over half: a = 128 on a destination alpha of 128 gives 128 + 64 = 192. An opaque
    // destination stays at 255.
    Uint32 alpha = a + (Div255Pair((d >> 24) * keep) & 0xffu);
    return alpha << 24 | (g & 0xffu) << 8 | rb;
}

Uint32 Argb(SDL_Color c) {
    return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
}

}  // namespace

PixelTarget::PixelTarget(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Point origin,
                         ScreenSize screen)
    : renderer_(renderer),
      surface_(surface),
      origin_(origin),
      screen_{origin.x, origin.y, screen.width, screen.height},
      bounds_(screen_) {}

bool PixelTarget::Supports(const SDL_Surface* surface) {
    // Pixels are read and written as whole Uint32 values in the layout Argb builds, with no
    // locking, so other layouts and surfaces that need a lock are refused, as is nullptr.
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    return f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu && !SDL_MUSTLOCK(surface);
}

void PixelTarget::SetClip(const SDL_Rect* rect) {
    bounds_ = screen_;
    if (!rect) return;
    SDL_Rect moved{rect->x + origin_.x, rect->y + origin_.y, rect->w, rect->h};
    // A clip wholly off the screen must leave empty bounds, so that Cut rejects every rectangle.
    if (!SDL_IntersectRect(&screen_, &moved, &bounds_)) bounds_ = {0, 0, 0, 0};
}

// On success rect is in surface coordinates, and sx, sy have moved on by what was cut from the
// left and top: with the origin at 0, a rect at x = -5 comes back at 0 with sx raised by 5. On
// false all three are unchanged.
bool PixelTarget::Cut(SDL_Rect& rect, int& sx, int& sy) const {
    SDL_Rect at{rect.x + origin_.x, rect.y + origin_.y, rect.w, rect.h};
    SDL_Rect surface{0, 0, surface_->w, surface_->h}, inside, kept;
    if (!SDL_IntersectRect(&bounds_, &surface, &inside) || !SDL_IntersectRect(&at, &inside, &kept))
        return false;
    sx += kept.x - at.x;
    sy += kept.y - at.y;
    rect = kept;
    // What the renderer has queued goes first, so that it lands under this.
    SDL_RenderFlush(renderer_);
    return true;
}

Uint32* PixelTarget::Row(int y) const {
    // The pitch is in bytes and may include padding, hence the step through Uint8.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                     size_t(y) * size_t(surface_->pitch));
}

void PixelTarget::Fill(const SDL_Rect& rect, SDL_Color colour) {
    SDL_Rect r = rect;
    int sx = 0, sy = 0;
    if (!Cut(r, sx, sy)) return;
    Uint32 value = Argb(colour);
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(y) + r.x, r.w, value);
}

void PixelTarget::Blend(const SDL_Rect& rect, SDL_Color colour) {
    SDL_Rect r = rect;
    int sx = 0, sy = 0;
    if (!Cut(r, sx, sy)) return;
    Uint32 source = Argb(colour) | 0xff000000u, a = colour.a;
    for (int y = r.y; y < r.y + r.h; ++y) {
        Uint32* row = Row(y) + r.x;
        for (int x = 0; x < r.w; ++x) row[x] = Over(source, row[x], a);
    }
}

// Only the destination is trimmed, so part must lie within from, whose pixels must have the
// target's 32-bit layout. Without blend the alpha is copied too.
void PixelTarget::Copy(const SDL_Surface& from, const SDL_Rect& part, int x, int y, bool blend) {
    SDL_Rect r{x, y, part.w, part.h};
    int sx = part.x, sy = part.y;
    if (!Cut(r, sx, sy)) return;
    for (int row = 0; row < r.h; ++row) {
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) +
                                                        size_t(sy + row) * size_t(from.pitch)) +
                        sx;
        Uint32* d = Row(r.y + row) + r.x;
        if (!blend) {
            std::memcpy(d, s, size_t(r.w) * 4);
            continue;
        }
        for (int i = 0; i < r.w; ++i) {
            Uint32 a = s[i] >> 24;
            if (a == 255)
                d[i] = s[i];
            else if (a != 0)
                d[i] = Over(s[i], d[i], a);
        }
    }
}

}  // namespace lava
