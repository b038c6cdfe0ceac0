// Engine-internal: drawing straight into the pixels a software renderer draws into, for the
// plain work it does slowly: its fills and copies write around the cache, so that every later
// blend over them reads memory again, and its blend goes pixel by pixel in its slowest loop.
// Everything queued on the renderer is drawn first, so the order of drawing holds.
//
// Positions are the game screen's pixels; the target adds the letterbox origin and keeps to
// the screen, the clip and the surface. Only 32-bit targets with 8-bit red, green and blue in
// the usual places are served (Supports); pixels are 0xAARRGGBB.
#pragma once

#include <SDL.h>

#include "platform/backend/backend.h"

namespace lava {

class PixelTarget {
  public:
    PixelTarget(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Point origin, ScreenSize screen);

    static bool Supports(const SDL_Surface* surface);

    // Later drawing stays inside the rectangle too; nullptr for the whole screen.
    void SetClip(const SDL_Rect* rect);

    void Fill(const SDL_Rect& rect, SDL_Color colour);
    // The colour over what is there by its alpha.
    void Blend(const SDL_Rect& rect, SDL_Color colour);
    // Part of a 0xAARRGGBB surface at (x, y): copied as it is, or over what is there by each
    // pixel's alpha.
    void Copy(const SDL_Surface& from, const SDL_Rect& part, int x, int y, bool blend);

  private:
    // Cuts the rectangle to what may be drawn; false when nothing is left. The part of a source
    // at (sx, sy) moves along with the cut.
    bool Cut(SDL_Rect& rect, int& sx, int& sy) const;
    Uint32* Row(int y) const;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Point origin_;
    SDL_Rect screen_;
    SDL_Rect bounds_;
};

}  // namespace lava
