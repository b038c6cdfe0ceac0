/*
 * Carries 32-bit ARGB pixels between pictures and SDL surfaces. Going out, a surface borrows the
 * picture's memory; coming back, a surface of any format is converted, then copied into a vector
 * without row padding, from which the picture is built.
 */
#include "platform/render/detail/picture_surface.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/picture.h"

namespace lava {

SDL_Surface* BorrowSurface(const Picture& picture) {
    // SDL only reads through this surface: textures and copies are made from it.
    auto* pixels = const_cast<uint32_t*>(picture.Argb().data());
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, picture.Width(), picture.Height(), 32,
                                              picture.Width() * 4, SDL_PIXELFORMAT_ARGB8888);
}

std::vector<uint32_t> ArgbPixels(SDL_Surface* surface) {
    std::string error;
    std::vector<uint32_t> pixels = ArgbPixels(surface, error);
    // Tests the message, not the pixels: a surface of zero size gives none without having failed.
    if (!error.empty()) Log::Error(error);
    return pixels;
}

std::vector<uint32_t> ArgbPixels(SDL_Surface* surface, std::string& error) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        error = std::string("cannot convert a picture: ") + SDL_GetError();
        return {};
    }
    std::vector<uint32_t> pixels(size_t(argb->w) * size_t(argb->h));
    // Row by row, since SDL may pad rows: at width 3 a row holds 12 bytes of pixels, but the pitch
    // can be larger.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(pixels.data() + size_t(y) * size_t(argb->w),
                    static_cast<const Uint8*>(argb->pixels) + size_t(y) * size_t(argb->pitch),
                    size_t(argb->w) * sizeof(uint32_t));
    SDL_FreeSurface(argb);
    return pixels;
}

std::shared_ptr<Picture> PictureFromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    std::vector<uint32_t> pixels = ArgbPixels(surface);
    // Reached after a failed conversion, already logged, or for a surface without pixels.
    if (pixels.empty()) return nullptr;
    return Picture::FromArgb(surface->w, surface->h, std::move(pixels));
}

}  // namespace lava
