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
};

}  // namespace lava
