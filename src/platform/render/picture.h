// A picture: decoded pixels that sprites, strips, particles and UI images and text draw. Pictures
// load by resource path ("Pictures/floor" is content/Pictures/floor.png), once, on first use, and
// are cached by Resources; they turn into renderer textures only when first drawn, so headless
// runs still know their sizes and coverage.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lava {

class Resources;

class Picture : public std::enable_shared_from_this<Picture> {
  public:
    // World units per picture pixel at its native drawn size.
    static constexpr float kPixelsPerUnit = 100.0f;

    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // nullptr (and a logged reason) when the file cannot be decoded.
    static std::shared_ptr<Picture> LoadFile(const std::string& file);
    // Pixels row by row from the top, each 0xRRGGBBAA: pictures made in code.
    static std::shared_ptr<Picture> FromPixels(int width, int height,
                                               const std::vector<uint32_t>& rgba);
    // Pixels row by row from the top, each 0xAARRGGBB, taken over as they are.
    static std::shared_ptr<Picture> FromArgb(int width, int height, std::vector<uint32_t> argb);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Its size in world units when drawn at its native size.
    Vec2 NativeSize() const { return {width_ / kPixelsPerUnit, height_ / kPixelsPerUnit}; }
    // No pixel is see-through: drawn without blending when its colour is opaque too.
    bool Opaque() const { return opaque_; }
    // The pixel at (x, y) as 0xRRGGBBAA; 0 outside the picture.
    uint32_t PixelAt(int x, int y) const;
    // Every pixel, row by row from the top, each 0xAARRGGBB.
    std::span<const uint32_t> Argb() const { return argb_; }

  private:
    Picture(int width, int height, std::vector<uint32_t> argb);

    int width_;
    int height_;
    std::vector<uint32_t> argb_;
    bool opaque_;
};

// The resource loader for pictures: <content>/<path>.png.
std::shared_ptr<Picture> LoadPictureResource(Resources& resources, const std::string& path);

}  // namespace lava
