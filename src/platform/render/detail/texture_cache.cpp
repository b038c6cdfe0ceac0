#include "platform/render/detail/texture_cache.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/render/detail/picture_surface.h"
#include "platform/render/picture.h"

namespace lava {

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Free(Entry& entry) {
    for (Slot* slot : {&entry.smooth, &entry.nearest})
        if (slot->texture) SDL_DestroyTexture(slot->texture);
    entry.smooth = entry.nearest = {};
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) Free(entry);
    entries_.clear();
}

SDL_Texture* TextureCache::Get(SDL_Renderer* renderer, const Picture& picture, bool nearest) {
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
        Free(it->second);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end())
        it = entries_.emplace(&picture, Entry{picture.weak_from_this(), {}, {}}).first;
    const bool smooth = smooth_ && !nearest;
    Slot& slot = smooth ? it->second.smooth : it->second.nearest;
    if (slot.tried) return slot.texture;
    slot.tried = true;
    SDL_Texture*& texture = slot.texture;
    SDL_Surface* pixels = BorrowSurface(picture);
    texture = pixels ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
    if (pixels) SDL_FreeSurface(pixels);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
    }
    return texture;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.picture.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lava
