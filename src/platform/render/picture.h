// A picture: decoded pixels that sprites, strips, particles and the UI draw. Pictures load by
// resource path ("Pictures/floor" is content/Pictures/floor.png), are cached by Resources, and
// turn into renderer textures only when first drawn, so headless runs still know their sizes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

struct SDL_Surface;

namespace lava {

class Resources;

class Picture : public std::enable_shared_from_this<Picture> {
  public:
    // World units per picture pixel at its native drawn size.
    static constexpr float kPixelsPerUnit = 100.0f;

    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // nullptr (and a logged reason) when the file cannot be decoded.
    static std::shared_ptr<Picture> LoadFile(const std::string& file);
    // Pixels row by row from the top, each 0xRRGGBBAA: pictures made in code.
    static std::shared_ptr<Picture> FromPixels(int width, int height,
                                               const std::vector<uint32_t>& rgba);
    // A copy of any SDL surface, e.g. a line of text rendered by the UI.
    static std::shared_ptr<Picture> FromSurface(SDL_Surface* surface);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Its size in world units when drawn at its native size.
    Vec2 NativeSize() const { return {width_ / kPixelsPerUnit, height_ / kPixelsPerUnit}; }
    // No pixel is see-through: drawn without blending when its colour is opaque too.
    bool Opaque() const { return opaque_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    uint32_t PixelAt(int x, int y) const;

    // The decoded pixels (ARGB8888), for the engine's texture cache.
    SDL_Surface* Surface() const { return surface_; }

  private:
    explicit Picture(SDL_Surface* argbSurface);

    SDL_Surface* surface_;
    int width_;
    int height_;
    bool opaque_;
};

// The resource loader for pictures: <content>/<path>.png.
std::shared_ptr<Picture> LoadPictureResource(Resources& resources, const std::string& path);

}  // namespace lava
