#include "platform/render/detail/texture_cache.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/picture.h"

namespace lava {

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, const Picture& picture) {
    if (renderer != renderer_) {
        Clear();
        renderer_ = renderer;
        SDL_RendererInfo info{};
        // Smooth scaling where a GPU does it for free; the software renderer keeps to nearest
        // pixels, several times cheaper there and exact for the pictures tests compare.
        smooth_ =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    auto it = entries_.find(&picture);
    // A new picture may live where a freed one was: the weak handle tells them apart.
    if (it != entries_.end() && it->second.picture.expired()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it != entries_.end()) return it->second.texture;
    Entry entry;
    entry.picture = picture.weak_from_this();
    entry.texture = SDL_CreateTextureFromSurface(renderer, picture.Surface());
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture,
                                smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    return entries_.emplace(&picture, entry).first->second.texture;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lava
