#include "platform/render/software/pixel_target.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/render/software/sampling.h"

namespace lava {

namespace {

// t / 255, rounded, for t up to 255 * 255 + 128 in each 16-bit half.
Uint32 Div255Pair(Uint32 t) {
    // Adding 128 makes the cut a rounding, and adding the high byte back turns a division by 256
    // into one by 255: 20018 becomes 20146, then 20146 + 78 = 20224, and 20224 >> 8 is 79, as
    // 78.502 rounds. The largest input stays below 65536 throughout, so the low half never carries
    // into the high one.
    t += 0x00800080u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Source over destination by the source's alpha; the alpha channel adds up as coverage does.
Uint32 Over(Uint32 s, Uint32 d, Uint32 a) {
    Uint32 keep = 255 - a;
    // Red and blue share one multiplication, 16 bits apart. The weights a and keep add up to 255,
    // so each half stays within what Div255Pair() takes.
    Uint32 rb = Div255Pair((s & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * keep);
    Uint32 g = Div255Pair(((s >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * keep);
    Uint32 alpha = a + (Div255Pair((d >> 24) * keep) & 0xffu);
    return alpha << 24 | (g & 0xffu) << 8 | rb;
}

#if defined(__SSE2__)
// Over() for four pixels at once, to the same bits; all-clear and all-opaque fours are quick.
void OverFour(const Uint32* s, Uint32* d) {
    __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i alpha = _mm_srli_epi32(source, 24);
    __m128i zero = _mm_setzero_si128();
    // Four clear pixels leave the destination neither read nor written; four opaque ones below are
    // stored without reading it.
    int clear = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero));
    if (clear == 0xffff) return;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), source);
        return;
    }
    __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    // Per channel in 16 bits; the alpha channel's own weight is 255, so that it adds up.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    auto mix = [&](__m128i s16, __m128i d16) {
        // Copies each pixel's alpha, the fourth 16-bit lane, over all four of its lanes.
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
        __m128i keep = _mm_sub_epi16(full, a);
        __m128i weight =
            _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full));
        // The sum is at most 255 * 255 + 128, which fits an unsigned 16-bit lane, so keeping only
        // the low half of each product loses nothing. The shifts must stay logical, as the top bit
        // may be set.
        __m128i t = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s16, weight), _mm_mullo_epi16(d16, keep)), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    __m128i low = mix(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero));
    __m128i high = mix(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
}
#endif

void OverRow(const Uint32* s, Uint32* d, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) OverFour(s + i, d + i);
#endif
    // Takes what the fours leave, or the whole row without SSE2: of 10 pixels, the last 2. Both
    // ways give the same bits, so the place of the split does not show.
    for (; i < n; ++i) {
        Uint32 a = s[i] >> 24;
        if (a == 255)
            d[i] = s[i];
        else if (a != 0)
            d[i] = Over(s[i], d[i], a);
    }
}

Uint32 Mixed(Uint32 s, Uint32 d, Mix mix);

#if defined(__SSE2__)
// Mixed() by one of SDL's mixes for four pixels at once, to the same bits.
void SdlFour(const Uint32* s, Uint32* d, Mix mix) {
    __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i alpha = _mm_srli_epi32(source, 24);
    __m128i zero = _mm_setzero_si128();
    __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    if (_mm_movemask_epi8(clear) == 0xffff) return;
    __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(opaque) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), source);
        return;
    }
    __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    // Each channel's two products cut down on their own; the alpha channel's source weight is
    // 255, so that it comes out as the source's alpha.
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    const bool blit = mix == Mix::SdlBlit;
    auto half = [&](__m128i s16, __m128i d16) {
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xff), 0xff);
        __m128i keep = _mm_sub_epi16(full, a);
        __m128i weight =
            _mm_or_si128(_mm_andnot_si128(alphaLane, a), _mm_and_si128(alphaLane, full));
        __m128i from = _mm_mullo_epi16(s16, weight), kept = _mm_mullo_epi16(d16, keep);
        return blit ? _mm_add_epi16(Div255Down(from), Div255Down(kept))
                    : _mm_add_epi16(_mm_srli_epi16(from, 8), _mm_srli_epi16(kept, 8));
    };
    __m128i mixed =
        _mm_packus_epi16(half(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(target, zero)),
                         half(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(target, zero)));
    // An opaque pixel replaces what is there and a clear one leaves it, as Mixed() has them.
    __m128i untouched = _mm_or_si128(opaque, clear);
    __m128i out =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(opaque, source), _mm_and_si128(clear, target)),
                     _mm_andnot_si128(untouched, mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}
#endif

// The row of source pixels over the destination's by the mix.
void MixRow(const Uint32* s, Uint32* d, int n, Mix mix) {
    if (mix == Mix::Rounded) {
        OverRow(s, d, n);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) SdlFour(s + i, d + i, mix);
#endif
    for (; i < n; ++i) d[i] = Mixed(s[i], d[i], mix);
}

Uint32 Mixed(Uint32 s, Uint32 d, Mix mix) {
    Uint32 a = s >> 24;
    // The two early returns are part of the result, not only quicker: under SdlPixelAlpha an
    // opaque 255 would come out as 255 * 255 >> 8 = 254, and a clear source would darken the
    // destination likewise.
    if (a == 255) return s;
    if (a == 0) return d;
    Uint32 keep = 255 - a;
    auto channel = [&](int shift) {
        Uint32 sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
        // The two ways differ by small steps: 255 at alpha 128 over 0 gives 32640 / 255 = 128 for
        // SdlBlit, but 32640 >> 8 = 127 for SdlPixelAlpha.
        Uint32 mixed =
            mix == Mix::SdlBlit ? sc * a / 255 + keep * dc / 255 : (sc * a >> 8) + (dc * keep >> 8);
        return mixed << shift;
    };
    switch (mix) {
        case Mix::Rounded:
            return Over(s, d, a);
        case Mix::SdlBlit:
            return (a + keep * (d >> 24) / 255) << 24 | channel(16) | channel(8) | channel(0);
        case Mix::SdlPixelAlpha:
            return ((a * 255 >> 8) + ((d >> 24) * keep >> 8)) << 24 | channel(16) | channel(8) |
                   channel(0);
    }
    return d;
}

Uint32 Argb(SDL_Color c) {
    return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
}

}  // namespace

PixelTarget::PixelTarget(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Point origin,
                         ScreenSize screen, std::vector<int>& columns, std::vector<int>& rows,
                         std::vector<Uint32>& line)
    : renderer_(renderer),
      surface_(surface),
      origin_(origin),
      screen_{origin.x, origin.y, screen.width, screen.height},
      bounds_(screen_),
      columns_(columns),
      rows_(rows),
      line_(line) {}

bool PixelTarget::Supports(const SDL_Surface* surface) {
    // The alpha mask is not looked at, so a surface without an alpha channel passes too. One that
    // must be locked does not, since nothing here locks before touching the pixels.
    const SDL_PixelFormat* f = surface ? surface->format : nullptr;
    return f && f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu && !SDL_MUSTLOCK(surface);
}

void PixelTarget::SetClip(const SDL_Rect* rect) {
    // Starts again from the whole screen, so a new clip replaces the last one instead of narrowing
    // it.
    bounds_ = screen_;
    if (!rect) return;
    SDL_Rect moved{rect->x + origin_.x, rect->y + origin_.y, rect->w, rect->h};
    // An empty rectangle makes every later Cut() fail, so a clip off the screen draws nothing.
    if (!SDL_IntersectRect(&screen_, &moved, &bounds_)) bounds_ = {0, 0, 0, 0};
}

bool PixelTarget::Cut(SDL_Rect& rect, int& sx, int& sy) const {
    // On success rect comes back in surface pixels, no longer in the game screen's; on failure it
    // and the offsets are left alone. With an origin of 10, a rectangle 20 wide at x = -3 starts
    // at 7, is cut to 17 wide at 10, and sx grows by 3.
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

bool PixelTarget::InsideSurface(const SDL_Rect& rect) const {
    int x = rect.x + origin_.x, y = rect.y + origin_.y;
    return x >= 0 && y >= 0 && x + rect.w <= surface_->w && y + rect.h <= surface_->h;
}

Uint32* PixelTarget::Row(int y) const {
    // The pitch counts bytes, so the offset is added before the cast to pixels. y is a surface
    // row, as Cut() leaves it.
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                     size_t(y) * size_t(surface_->pitch));
}

void PixelTarget::Fill(const SDL_Rect& rect, SDL_Color colour) {
    SDL_Rect r = rect;
    int sx = 0, sy = 0;
    if (!Cut(r, sx, sy)) return;
    // The colour's alpha is written along with it, with no mixing.
    Uint32 value = Argb(colour);
    for (int y = r.y; y < r.y + r.h; ++y) std::fill_n(Row(y) + r.x, r.w, value);
}

void PixelTarget::Blend(const SDL_Rect& rect, SDL_Color colour, Mix mix) {
    SDL_Rect r = rect;
    int sx = 0, sy = 0;
    if (!Cut(r, sx, sy)) return;
    // A row of the colour, laid piece by piece: nothing to allocate for a wide fill.
    constexpr int kPiece = 64;
    Uint32 source[kPiece];
    std::fill_n(source, kPiece, Argb(colour));
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = 0; x < r.w; x += kPiece)
            MixRow(source, Row(y) + r.x + x, std::min(kPiece, r.w - x), mix);
}

void PixelTarget::Copy(const SDL_Surface& from, const SDL_Rect& part, int x, int y, bool blend) {
    SDL_Rect r{x, y, part.w, part.h};
    // The offsets start at the part's corner, so Cut() moves them straight to the first source
    // pixel needed. Only the destination is clipped: the part itself must lie inside the source
    // surface.
    int sx = part.x, sy = part.y;
    if (!Cut(r, sx, sy)) return;
    for (int row = 0; row < r.h; ++row) {
        const auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from.pixels) +
                                                        size_t(sy + row) * size_t(from.pitch)) +
                        sx;
        Uint32* d = Row(r.y + row) + r.x;
        if (blend)
            OverRow(s, d, r.w);
        else
            std::memcpy(d, s, size_t(r.w) * 4);
    }
}

void PixelTarget::Stretch(const Uint32* pixels, int pitch, bool opaque, const SDL_Rect& part,
                          const SDL_Rect& to, int flip, SDL_Color colour, Mix mix) {
    SDL_Rect r = to;
    int sx = 0, sy = 0;
    if (part.w <= 0 || part.h <= 0 || !Cut(r, sx, sy)) return;
    NearestSteps(columns_, part.x, r.w, sx, part.w, to.w, flip & 1);
    NearestSteps(rows_, part.y, r.h, sy, part.h, to.h, flip & 2);
    Lay(pixels, pitch, opaque, r, colour, mix);
}

void PixelTarget::MapTriangles(const Uint32* pixels, int pitch, SDL_Point from, SDL_Point to,
                               const SDL_Rect& area, SDL_Color colour) {
    SDL_Rect r = area;
    int sx = 0, sy = 0;
    if (!Cut(r, sx, sy)) return;
    // Each pixel's middle (2i + 1 halves) between the corners (0 and 2n halves), as SDL weighs
    // it exactly and cuts the quotient down.
    auto mapped = [](std::vector<int>& out, int count, int first, int a, int b, int whole) {
        const int64_t span = 2 * int64_t(whole);
        out.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            out[size_t(i)] =
                int((int64_t(a) * span + int64_t(b - a) * (2 * int64_t(first + i) + 1)) / span);
    };
    mapped(columns_, r.w, sx, from.x, to.x, area.w);
    mapped(rows_, r.h, sy, from.y, to.y, area.h);
    Lay(pixels, pitch, false, r, colour, Mix::SdlBlit);
}

void PixelTarget::Lay(const Uint32* pixels, int pitch, bool opaque, const SDL_Rect& r,
                      SDL_Color colour, Mix mix) {
    // Opaque pixels replace what is there, whatever the mix: sampled straight into the row.
    // Untinted columns one after another are the source's own row, laid as it is; any others
    // are sampled into a line first, once for the rows that sample the same source row (all
    // of a row's copies when stretched taller), and the line is laid like a row of a copy.
    const bool replaces = opaque && colour.a == 255;
    bool straight = (colour.r & colour.g & colour.b & colour.a) == 255;
    for (int x = 1; straight && x < r.w; ++x) straight = columns_[size_t(x)] == columns_[0] + x;
    line_.resize(size_t(r.w));
    int sampled = -1;
    for (int y = 0; y < r.h; ++y) {
        const int row = rows_[size_t(y)];
        const Uint32* s = pixels + size_t(row) * size_t(pitch);
        Uint32* d = Row(r.y + y) + r.x;
        if (straight) {
            if (replaces)
                std::memcpy(d, s + columns_[0], size_t(r.w) * 4);
            else
                MixRow(s + columns_[0], d, r.w, mix);
            continue;
        }
        if (replaces) {
            // A row sampling the same source row as the one above is that row again.
            if (row == sampled)
                std::memcpy(d, Row(r.y + y - 1) + r.x, size_t(r.w) * 4);
            else
                SampleRow(s, columns_, colour, d);
            sampled = row;
            continue;
        }
        if (row != sampled) SampleRow(s, columns_, colour, line_.data());
        sampled = row;
        MixRow(line_.data(), d, r.w, mix);
    }
}

void PixelTarget::FillTriangle(const SDL_Point (&corners)[3], const SDL_Color (&colours)[3]) {
    // SDL's own walk: corners in half pixels, each pixel's middle weighed by exact edge
    // functions, ties settled by the top-left rule; the colour weighed alike and cut down.
    SDL_Point d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = {(corners[i].x + origin_.x) * 2, (corners[i].y + origin_.y) * 2};
    auto cross = [](const SDL_Point& a, const SDL_Point& b, int64_t x, int64_t y) {
        return int64_t(b.x - a.x) * (y - a.y) - int64_t(b.y - a.y) * (x - a.x);
    };
    // Twice the triangle's area in half-pixel units, and also the sum of the three edge weights at
    // any point, so dividing by it below gives a true average. Zero means the corners lie on one
    // line.
    int64_t area = cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    // The doubled corners are even, so the halving is exact. The right and bottom ends are left
    // out, as no pixel's middle there can be inside.
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    SDL_Rect surface{0, 0, surface_->w, surface_->h}, r;
    if (!SDL_IntersectRect(&box, &surface, &r) || !SDL_IntersectRect(&r, &bounds_, &r)) return;
    SDL_RenderFlush(renderer_);
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    // With the sign taken out, the weights are positive inside whichever way the corners turn.
    area = area * sign;
    auto topLeft = [&](const SDL_Point& a, const SDL_Point& b) {
        return clockwise ? (a.y == b.y && a.x < b.x) || b.y < a.y
                         : (a.y == b.y && b.x < a.x) || a.y < b.y;
    };
    // Edge k runs between the two corners other than k.
    const int from[3] = {1, 2, 0}, to[3] = {2, 0, 1};
    int64_t row[3], stepX[3], stepY[3], bias[3];
    int64_t px = int64_t(r.x) * 2 + 1, py = int64_t(r.y) * 2 + 1;
    for (int k = 0; k < 3; ++k) {
        const SDL_Point &a = d[from[k]], &b = d[to[k]];
        row[k] = sign * cross(a, b, px, py);
        // One pixel is two half pixels, hence the doubling. Stepping by addition gives the same
        // integers as calling cross() for each pixel.
        stepX[k] = sign * int64_t(a.y - b.y) * 2;
        stepY[k] = sign * int64_t(b.x - a.x) * 2;
        // The weights are integers, so -1 turns "at least 0" into "above 0" for edges that are not
        // top or left. For corners (0,0), (4,0), (0,4), pixel (0,3) has its middle on the slanted
        // edge and is left to a neighbour across it.
        bias[k] = topLeft(a, b) ? 0 : -1;
    }
    const SDL_Color* c = colours;
    for (int y = 0; y < r.h; ++y) {
        int64_t w[3] = {row[0], row[1], row[2]};
        Uint32* out = Row(r.y + y) + r.x;
        for (int x = 0; x < r.w; ++x) {
            if (w[0] + bias[0] >= 0 && w[1] + bias[1] >= 0 && w[2] + bias[2] >= 0) {
                // Uses the weights without the bias, so they still add up to area. In that same
                // triangle pixel (0,0) has weights 48, 8 and 8 out of 64; a red of 255 at the
                // first corner and 0 at the others gives 191.
                auto weigh = [&](Uint8 SDL_Color::*channel) {
                    return Uint32(
                        (w[0] * (c[0].*channel) + w[1] * (c[1].*channel) + w[2] * (c[2].*channel)) /
                        area);
                };
                Uint32 value = weigh(&SDL_Color::a) << 24 | weigh(&SDL_Color::r) << 16 |
                               weigh(&SDL_Color::g) << 8 | weigh(&SDL_Color::b);
                out[x] = Mixed(value, out[x], Mix::SdlPixelAlpha);
            }
            // Steps for pixels outside the triangle too, or the weights would fall behind x.
            for (int k = 0; k < 3; ++k) w[k] += stepX[k];
        }
        for (int k = 0; k < 3; ++k) row[k] += stepY[k];
    }
}

}  // namespace lava
