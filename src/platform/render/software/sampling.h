// Engine-internal, for the software renderer: the nearest pixels of a picture drawn at another
// size as SDL's scaling blits step them, tinted as SDL's colour and alpha mods tint them, to
// the bit; shared by what draws straight into the pixels and what makes ready copies.
#pragma once

#include <SDL.h>

#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lava {

// The source index of each of `count` destination pixels from the `first` on, of a destination
// `whole` pixels long showing `source` pixels from `from`: SDL's 16.16 steps from the middle of
// the first step, counted over the whole destination, so that a cut destination samples as
// the uncut one does. Mirrored, the destination runs from the source's far end.
void NearestSteps(std::vector<int>& out, int from, int count, int first, int source, int whole,
                  bool mirrored);

// out[x] = row[columns[x]] tinted by the colour, for each of the columns.
void SampleRow(const Uint32* row, const std::vector<int>& columns, SDL_Color colour, Uint32* out);

#if defined(__SSE2__)
// t / 255 cut down, as SDL divides, exactly, for t up to 255 * 255 in each 16-bit lane.
inline __m128i Div255Down(__m128i t) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_set1_epi16(1)), _mm_srli_epi16(t, 8)),
                          8);
}
#endif

}  // namespace lava
