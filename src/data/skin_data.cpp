/*
 * Loads a skin's pictures and animation sets from paths built out of its folder name, and gathers
 * the pictures into one list. For the folder marble, the shop icon comes from
 * PlayerSkin/marble/img/marble and the coin from PlayerSkin/marble/img/item/marble_coin.
 */
#include "data/skin_data.h"

#include "platform/anim/anim_clip.h"
#include "platform/scene/resources.h"

namespace lava::game {
namespace {

SkinSprite LoadSkinSprite(Resources& resources, std::string path) {
    SkinSprite sprite;
    sprite.picture = resources.Load<Picture>(path);
    if (sprite.picture) sprite.path = std::move(path);
    return sprite;
}

// A null set, clip or picture is passed over, so an animation set that did not load adds nothing.
void AddClipPictures(const AnimOverrides* overrides,
                     std::vector<std::shared_ptr<const Picture>>& out) {
    if (!overrides) return;
    for (const auto& [name, clip] : overrides->clips)
        if (clip)
            for (const FrameTrack& track : clip->sprites)
                for (const FrameKey& frame : track.frames)
                    if (frame.picture) out.push_back(frame.picture);
}

}  // namespace

SkinData::SkinData(Resources& resources, const std::string& path, std::string name, int peice) {
    const std::string folder = std::string(kSkinFolder) + "/" + path;
    PlayerAnim = resources.Load<AnimOverrides>(folder + "/anim/" + path);
    ShopIcon = LoadSkinSprite(resources, folder + "/img/" + path);
    ShopAirIcon = LoadSkinSprite(resources, folder + "/img/" + path + "_air");
    DUItemAnim = resources.Load<AnimOverrides>(folder + "/anim/item/" + path + "_item");
    CoinSpr = LoadSkinSprite(resources, folder + "/img/item/" + path + "_coin");
    Name = std::move(name);
    Price = peice;
}

// The list holds no null pointers but can hold a picture more than once, since a frame that reuses
// a picture adds it again.
std::vector<std::shared_ptr<const Picture>> SkinData::Pictures() const {
    std::vector<std::shared_ptr<const Picture>> out;
    for (const SkinSprite* sprite : {&ShopIcon, &ShopAirIcon, &CoinSpr})
        if (sprite->picture) out.push_back(sprite->picture);
    AddClipPictures(PlayerAnim.get(), out);
    AddClipPictures(DUItemAnim.get(), out);
    return out;
}

}  // namespace lava::game
