// Internal to the engine: what a backend that draws offers the renderer.
#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace lava {

class DrawSurface {
  public:
    virtual ~DrawSurface() = default;
    // The renderer frames are drawn with.
    virtual SDL_Renderer* Renderer() = 0;
    // The pixels a software renderer draws into, for drawing straight into them; nullptr when
    // the renderer is not a software one.
    virtual SDL_Surface* SoftwarePixels() { return nullptr; }
    // Whether the frame presented last is still there as it was drawn, so that the same frame
    // need not be drawn again: false after the display lost it (the window was hidden, covered
    // or resized since).
    virtual bool KeepsLastFrame() { return true; }
};

}  // namespace lava
