/*
 * Holds pixels as an SDL surface in one fixed format, so coverage can be read from memory with no
 * renderer around. A texture is made from the surface when a renderer asks for one, and is then
 * reused. The loader builds such a bitmap from a resource path and returns null when that fails.
 */
#include "platform/uikit/ui_bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/resources.h"

namespace lava {

UiBitmap::UiBitmap(SDL_Surface* surface) {
    if (!surface) return;
    // The conversion makes a new surface, so the one passed in is freed whether or not it
    // succeeds. After a failure the size stays 0 and AlphaAt returns 0.
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!surface_) return;
    width_ = surface_->w;
    height_ = surface_->h;
}

UiBitmap::~UiBitmap() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (surface_) SDL_FreeSurface(surface_);
}

uint8_t UiBitmap::AlphaAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows lie pitch bytes apart, which can be more than width * 4, so the row is found in bytes
    // first.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    return uint8_t(pixel >> 24);
}

SDL_Texture* UiBitmap::TextureFor(SDL_Renderer* renderer) {
    if (!surface_ || !renderer) return nullptr;
    // A texture works only with the renderer that created it, so a different renderer replaces the
    // kept one.
    if (texture_ && textureOwner_ == renderer) return texture_;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    textureOwner_ = renderer;
    if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

std::shared_ptr<UiBitmap> LoadPictureBitmap(Resources& resources, const std::string& path) {
    std::string file = resources.FilePath(path, ".png");
    // A missing file gives null silently; only one that exists but cannot be decoded is logged.
    if (!std::ifstream(file)) return nullptr;
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) {
        Log::Error("picture " + file + " cannot be read: " + IMG_GetError());
        return nullptr;
    }
    auto bitmap = std::make_shared<UiBitmap>(surface);
    return bitmap->Surface() ? bitmap : nullptr;
}

}  // namespace lava
