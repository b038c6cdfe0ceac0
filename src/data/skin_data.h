// One character skin of the catalogue: its shop name and price, the colour of its effects, and
// the pictures and animation override sets loaded from its folder under "PlayerSkin".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_machine.h"
#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace lava {
class Resources;
}

namespace lava::game {

// A skin picture with the resource path it came from: world sprites take the picture, UI images
// load by the path (the same picture, decoded once). A missing picture leaves both empty.
struct SkinSprite {
    std::string path;
    std::shared_ptr<Picture> picture;
    explicit operator bool() const { return picture != nullptr; }
};

struct SkinData {
    static constexpr const char* kSkinFolder = "PlayerSkin";

    // path is the skin's folder, name its display name, peice its price in coins; its pictures
    // and animation sets load from resources.
    SkinData(Resources& resources, const std::string& path, std::string name, int peice);

    std::string Name;
    int Price = 0;
    Rgba EffColor = Rgba::White();
    SkinSprite ShopIcon;
    SkinSprite ShopAirIcon;
    std::shared_ptr<const AnimOverrides> PlayerAnim;
    std::shared_ptr<const AnimOverrides> DUItemAnim;
    SkinSprite CoinSpr;

    // Everything the skin shows: its icons and coin, and every frame of the character's and the
    // dash-up item's clips.
    std::vector<std::shared_ptr<const Picture>> Pictures() const;
};

}  // namespace lava::game
