/*
 * Reads the name GL gives its renderer and searches it for known software rasterisers. A failed
 * lookup gives an empty name, which matches none and so counts as not software.
 */
#include "platform/backend/detail/gl_rasteriser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace lava {

namespace {

// From GL's own header, which the engine does not otherwise need.
constexpr unsigned kGlRenderer = 0x1F01;
using GlGetString = const unsigned char* (*)(unsigned);

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing six letters also admits "opengles" and "opengles2".
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string_view(info.name).substr(0, 6) != "opengl")
        return {};
    // The renderer leaves its context current once made.
    if (!SDL_GL_GetCurrentContext()) return {};
    // Looked up at run time, so nothing here links to GL.
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool SoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // These must stay lower case, as the searched name is.
    for (std::string_view kind : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(kind) != std::string::npos) return true;
    return false;
}

}  // namespace lava
