/*
 * Converts a mesh in screen pixels to SDL vertices and draws it in one call, with the bitmap's
 * texture if there is one.
 */
#include "platform/uikit/detail/ui_draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/uikit/ui_bitmap.h"

namespace lava {

namespace {
// Rounds to the nearest step and clamps: 0.5 gives 128, 1.2 gives 255.
Uint8 Channel(float v) {
    return Uint8(std::clamp(int(std::lround(v * 255.0f)), 0, 255));
}
}  // namespace

void DrawScreenMesh(SDL_Renderer* renderer, const std::vector<ScreenVertex>& vertices,
                    const std::vector<int>& indices, UiBitmap* bitmap, const ScreenClip* clip) {
    if (!renderer || vertices.empty() || indices.empty()) return;
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const ScreenVertex& v : vertices)
        out.push_back(
            {{v.position.x, v.position.y},
             {Channel(v.colour.r), Channel(v.colour.g), Channel(v.colour.b), Channel(v.colour.a)},
             {v.uv.x, v.uv.y}});
    if (clip) {
        SDL_Rect area{int(std::floor(clip->left)), int(std::floor(clip->top)),
                      int(std::ceil(clip->right - clip->left)),
                      int(std::ceil(clip->bottom - clip->top))};
        // Clips that do not overlap intersect to a negative width or height; leaving here keeps
        // the renderer's clip untouched.
        if (area.w <= 0 || area.h <= 0) return;
        SDL_RenderSetClipRect(renderer, &area);
    }
    SDL_Texture* texture = bitmap ? bitmap->TextureFor(renderer) : nullptr;
    // This mode governs geometry without a texture; a texture blends by its own mode.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, texture, out.data(), int(out.size()), indices.data(),
                       int(indices.size()));
    // The clip is renderer state and would otherwise cut whatever is drawn next.
    if (clip) SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace lava
