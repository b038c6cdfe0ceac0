// Pixels a UI graphic draws with: a picture loaded by resource path, or rendered text.
// The pixels stay in memory (their size and coverage can be read without a screen); a texture is
// made from them the first time they are drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace lava {

class Resources;

class UiBitmap {
  public:
    // Takes the surface over and keeps it as 32-bit ARGB.
    explicit UiBitmap(SDL_Surface* surface);
    ~UiBitmap();
    UiBitmap(const UiBitmap&) = delete;
    UiBitmap& operator=(const UiBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The pixel's alpha, 0..255; 0 outside the bitmap.
    uint8_t AlphaAt(int x, int y) const;

    SDL_Surface* Surface() const { return surface_; }
    // The texture for this renderer, made on first use and kept.
    SDL_Texture* TextureFor(SDL_Renderer* renderer);

  private:
    SDL_Surface* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    SDL_Renderer* textureOwner_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

// The loader of pictures for images: "Shop/coin" reads Shop/coin.png.
std::shared_ptr<UiBitmap> LoadPictureBitmap(Resources& resources, const std::string& path);

}  // namespace lava
