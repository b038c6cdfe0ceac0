// Engine-internal: what a DrawContext draws into this frame.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/render/software/mesh_rects.h"

namespace lava {

class CopyCache;
class FrameSignature;
class PixelTarget;
class TextureCache;

// Storage the drawing reuses, kept by the renderer from frame to frame so that a frame allocates
// nothing once the first ones have grown it.
struct DrawScratch {
    std::vector<SDL_Vertex> vertices;  // a mesh's
    std::vector<MeshPiece> pieces;     // a mesh's, on the software renderer
    std::vector<int> columns, rows;    // PixelTarget's
    std::vector<Uint32> line;          // and its sampled row
};

struct DrawTarget {
    SDL_Renderer* renderer;
    TextureCache& textures;
    // With a software renderer, upright quads come from ready copies and they and fills go
    // straight into its pixels; both are nullptr otherwise.
    CopyCache* copies;
    PixelTarget* pixels;
    DrawScratch& scratch;
    // When set, a frame is only told, not drawn: every call goes into it and nothing else.
    FrameSignature* signature = nullptr;
};

}  // namespace lava
