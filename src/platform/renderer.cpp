/*
 * Clears the render target to an opaque clearColour, or does nothing while the backend has no
 * renderer.
 */
#include "platform/renderer.h"

#include <SDL.h>

#include "platform/backend.h"
#include "platform/engine.h"

namespace lava {

Renderer::Renderer(Engine& engine) : engine_(engine) {}
Renderer::~Renderer() = default;

void Renderer::Draw() {
    SDL_Renderer* r = engine_.GetBackend().Renderer();
    if (!r) return;
    // The cast cuts the fraction off: 0.5 becomes 127.
    SDL_SetRenderDrawColor(r, Uint8(clearColour.r * 255), Uint8(clearColour.g * 255),
                           Uint8(clearColour.b * 255), 255);
    SDL_RenderClear(r);
}

}  // namespace lava
