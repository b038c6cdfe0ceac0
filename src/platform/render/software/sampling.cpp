#include "platform/render/software/sampling.h"

namespace lava {

namespace {

// As SDL tints: each channel times the colour's, over 255, cut down.
Uint32 Tinted(Uint32 p, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return (p >> 24) * a / 255 << 24 | ((p >> 16) & 0xffu) * r / 255 << 16 |
           ((p >> 8) & 0xffu) * g / 255 << 8 | (p & 0xffu) * b / 255;
}

void Tint(Uint32* pixels, int n, SDL_Color colour) {
    int i = 0;
#if defined(__SSE2__)
    // Two pixels' channels per half, in memory's order: blue, green, red, alpha.
    const __m128i by = _mm_set_epi16(colour.a, colour.r, colour.g, colour.b, colour.a, colour.r,
                                     colour.g, colour.b);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        __m128i p = _mm_loadu_si128(at);
        __m128i low = Div255Down(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), by));
        __m128i high = Div255Down(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), by));
        _mm_storeu_si128(at, _mm_packus_epi16(low, high));
    }
#endif
    for (; i < n; ++i) pixels[i] = Tinted(pixels[i], colour.r, colour.g, colour.b, colour.a);
}

}  // namespace

void NearestSteps(std::vector<int>& out, int from, int count, int first, int source, int whole,
                  bool mirrored) {
    const Uint32 step = Uint32(source << 16) / Uint32(whole);
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        int k = mirrored ? whole - 1 - (first + i) : first + i;
        out[size_t(i)] = from + int((step / 2 + step * Uint32(k)) >> 16);
    }
}

void SampleRow(const Uint32* row, const std::vector<int>& columns, SDL_Color colour, Uint32* out) {
    const int n = int(columns.size());
    const int* at = columns.data();
    int x = 0;
    // Four at a time: the loop's own count and test cost as much as a pixel's load and store.
    for (; x + 4 <= n; x += 4) {
        out[x] = row[at[x]];
        out[x + 1] = row[at[x + 1]];
        out[x + 2] = row[at[x + 2]];
        out[x + 3] = row[at[x + 3]];
    }
    for (; x < n; ++x) out[x] = row[at[x]];
    if ((colour.r & colour.g & colour.b & colour.a) != 255) Tint(out, n, colour);
}

}  // namespace lava
