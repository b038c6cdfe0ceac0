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

#include <vector>

#include "platform/backend/backend.h"

namespace lava {

// How a pixel goes over what is there. The renderer's own loops each have theirs; a draw that
// stands in for one of them mixes as it did, to the bit.
enum class Mix : unsigned char {
    Rounded,        // the engine's: each channel's mix rounded
    SdlBlit,        // SDL's blits and fills: premultiplied, each product cut down
    SdlPixelAlpha,  // SDL's pixel-alpha blit of a plain copy: each product shifted down by 8
};

class PixelTarget {
  public:
    // columns, rows and line are storage for the drawing that samples, kept by the caller.
    PixelTarget(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Point origin, ScreenSize screen,
                std::vector<int>& columns, std::vector<int>& rows, std::vector<Uint32>& line);

    static bool Supports(const SDL_Surface* surface);

    // Later drawing stays inside the rectangle too; nullptr for the whole screen.
    void SetClip(const SDL_Rect* rect);

    void Fill(const SDL_Rect& rect, SDL_Color colour);
    // The colour over what is there by its alpha.
    void Blend(const SDL_Rect& rect, SDL_Color colour, Mix mix = Mix::Rounded);
    // Part of a 0xAARRGGBB surface at (x, y): copied as it is, or over what is there by each
    // pixel's alpha.
    void Copy(const SDL_Surface& from, const SDL_Rect& part, int x, int y, bool blend);
    // Part of 0xAARRGGBB pixels (rows `pitch` pixels apart; opaque when none of them is
    // see-through) stretched over the destination by nearest pixels as SDL steps them, mirrored
    // (Flip bits), multiplied by the colour as SDL tints and laid over what is there: with
    // Mix::Rounded, to the same bits as a ready copy of it (CopyCache) laid down by Copy.
    void Stretch(const Uint32* pixels, int pitch, bool opaque, const SDL_Rect& part,
                 const SDL_Rect& to, int flip, SDL_Color colour, Mix mix = Mix::Rounded);
    // Pixels over the destination as SDL's triangles sample an upright rectangle of two: its
    // corners at the destination's top left and bottom right take the source pixels at `from`
    // and `to` (their last ones counted in, as SDL counts them), each pixel's middle mapped
    // between them and cut down; tinted and mixed as SDL's triangles are.
    void MapTriangles(const Uint32* pixels, int pitch, SDL_Point from, SDL_Point to,
                      const SDL_Rect& area, SDL_Color colour);

    // A triangle of vertex colours (corners in whole pixels), filled and laid over what is there
    // as SDL's software renderer fills one: a triangle of pixels, each its colour weighed from
    // the corners', mixed by the pixel-alpha blit of the scratch surface SDL fills it into.
    void FillTriangle(const SDL_Point (&corners)[3], const SDL_Color (&colours)[3]);
    // Whether the rectangle lies inside the surface drawn into, letterbox bars included.
    bool InsideSurface(const SDL_Rect& rect) const;

  private:
    // Cuts the rectangle to what may be drawn; false when nothing is left. The part of a source
    // at (sx, sy) moves along with the cut.
    bool Cut(SDL_Rect& rect, int& sx, int& sy) const;
    Uint32* Row(int y) const;
    // The source pixels at columns_ x rows_ over the cut rectangle r.
    void Lay(const Uint32* pixels, int pitch, bool opaque, const SDL_Rect& r, SDL_Color colour,
             Mix mix);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    SDL_Point origin_;
    SDL_Rect screen_;
    SDL_Rect bounds_;
    std::vector<int>& columns_;  // the source column of each column drawn
    std::vector<int>& rows_;     // and row
    std::vector<Uint32>& line_;  // a row of source pixels sampled and tinted
};

}  // namespace lava
