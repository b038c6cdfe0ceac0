// Internal to the UI: the one function that puts a UI mesh on the screen. It draws through the
// backend's SDL renderer.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/uikit/detail/ui_draw_list.h"

struct SDL_Renderer;

namespace lava {

class UiBitmap;

struct ScreenVertex {
    Vec2 position;  // pixels
    Rgba colour;
    Vec2 uv;
};

void DrawScreenMesh(SDL_Renderer* renderer, const std::vector<ScreenVertex>& vertices,
                    const std::vector<int>& indices, UiBitmap* bitmap, const ScreenClip* clip);

}  // namespace lava
