#include "data/skin_data.h"

#include "platform/scene/resources.h"

namespace lava::game {
namespace {

SkinSprite LoadSkinSprite(Resources& resources, std::string path) {
    SkinSprite sprite;
    sprite.picture = resources.Load<Picture>(path);
    if (sprite.picture) sprite.path = std::move(path);
    return sprite;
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

}  // namespace lava::game
