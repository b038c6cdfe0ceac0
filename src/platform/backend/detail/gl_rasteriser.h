// Engine-internal: what a GL renderer draws on. A display without a GPU (a virtual one, a
// machine without drivers) still offers GL through one of Mesa's software rasterisers, which
// costs several times what the engine's own pixel path does for the same frame.
#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;

namespace lava {

// The GL_RENDERER string of the renderer's context; empty for a renderer that is not GL.
std::string GlRendererName(SDL_Renderer* renderer);
// Whether a GL_RENDERER string names a software rasteriser (llvmpipe, softpipe, swrast).
bool SoftwareRasteriser(std::string_view glRenderer);

}  // namespace lava
