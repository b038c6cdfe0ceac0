// Engine-internal: the renderer textures made from pictures, one per picture, made on first
// draw and freed once the picture is gone, or all together before the renderer goes away.
#pragma once

#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace lava {

class Picture;

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture for this renderer; nullptr if it cannot be made.
    SDL_Texture* Get(SDL_Renderer* renderer, const Picture& picture);
    // Frees the textures of pictures nobody holds any more.
    void Sweep();
    void Clear();

  private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        SDL_Texture* texture = nullptr;
    };
    std::unordered_map<const Picture*, Entry> entries_;
    SDL_Renderer* renderer_ = nullptr;
    bool smooth_ = false;
};

}  // namespace lava
