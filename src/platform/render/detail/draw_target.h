// Engine-internal: what a DrawContext draws into this frame.
#pragma once

#include <SDL.h>

#include <vector>

namespace lava {

class CopyCache;
class PixelTarget;
class TextureCache;

struct DrawTarget {
    SDL_Renderer* renderer;
    TextureCache& textures;
    // With a software renderer, upright quads come from ready copies and they and fills go
    // straight into its pixels; both are nullptr otherwise.
    CopyCache* copies;
    PixelTarget* pixels;
    std::vector<SDL_Vertex> scratch;  // a mesh's vertices, kept from draw to draw
};

}  // namespace lava
