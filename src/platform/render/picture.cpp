#include "platform/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/scene/resources.h"

namespace lava {

namespace {

bool AllOpaque(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

}  // namespace

Picture::Picture(SDL_Surface* argbSurface)
    : surface_(argbSurface),
      width_(argbSurface->w),
      height_(argbSurface->h),
      opaque_(AllOpaque(argbSurface)) {}

Picture::~Picture() {
    SDL_FreeSurface(surface_);
}

std::shared_ptr<Picture> Picture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        Log::Error(std::string("cannot convert a picture: ") + SDL_GetError());
        return nullptr;
    }
    return std::shared_ptr<Picture>(new Picture(argb));
}

std::shared_ptr<Picture> Picture::LoadFile(const std::string& file) {
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded) {
        Log::Error("cannot read the picture " + file + ": " + IMG_GetError());
        return nullptr;
    }
    auto picture = FromSurface(decoded);
    SDL_FreeSurface(decoded);
    return picture;
}

std::shared_ptr<Picture> Picture::FromPixels(int width, int height,
                                             const std::vector<uint32_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              size_t(y) * size_t(s->pitch));
        for (int x = 0; x < width; ++x) {
            uint32_t p = rgba[size_t(y) * size_t(width) + size_t(x)];
            row[x] = (p >> 8) | (p << 24);
        }
    }
    return std::shared_ptr<Picture>(new Picture(s));
}

uint32_t Picture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                      size_t(y) * size_t(surface_->pitch));
    uint32_t argb = row[x];
    return (argb << 8) | (argb >> 24);
}

std::shared_ptr<Picture> LoadPictureResource(Resources& resources, const std::string& path) {
    std::string file = resources.FilePath(path, ".png");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;  // Resources logs the path
    return Picture::LoadFile(file);
}

}  // namespace lava
