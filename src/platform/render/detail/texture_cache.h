// Engine-internal: the renderer textures made from pictures, made on first draw and freed once
// the picture is gone, or all together before the renderer goes away. A picture drawn both
// smoothed and by nearest pixels on a renderer that smooths has a texture for each.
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

    // The picture's texture for this renderer; nullptr if it cannot be made. nearest keeps it
    // to whole pixels where the renderer would smooth it.
    SDL_Texture* Get(SDL_Renderer* renderer, const Picture& picture, bool nearest = false);
    // Frees the textures of pictures nobody holds any more.
    void Sweep();
    void Clear();

  private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        bool tried = false;  // a texture that cannot be made is not tried (and logged) again
    };
    struct Entry {
        std::weak_ptr<const Picture> picture;
        Slot smooth;
        Slot nearest;
    };
    static void Free(Entry& entry);

    std::unordered_map<const Picture*, Entry> entries_;
    SDL_Renderer* renderer_ = nullptr;
    bool smooth_ = false;
};

}  // namespace lava
