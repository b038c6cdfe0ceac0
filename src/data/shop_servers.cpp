/*
 * Builds the skin catalogue from a fixed table and hands out its entries by index. Reset must name
 * the resources before the first Init, which otherwise logs an error and aborts. Building also
 * gives the profile the number of skins, which loads the profile if nothing has yet.
 */
#include "data/shop_servers.h"

#include <cstdlib>

#include "data/player_servers.h"
#include "platform/core/log.h"

namespace lava::game {

std::unique_ptr<ShopServers> ShopServers::init;
Resources* ShopServers::nextResources = nullptr;

namespace {

struct CatalogueRow {
    const char* path;
    const char* name;
    int price;
    Rgba effColor;
};

// Index order is the order stored in every profile: only ever append.
constexpr CatalogueRow kCatalogue[] = {
    {"hopper", "Hopper", 0, {1, 1, 1, 1}},
    {"marble", "Marble", 100, {0.95686275f, 0.85882354f, 0.7294118f, 1}},
    {"sprout", "Sprout", 200, {0.95686275f, 0.8784314f, 0.36078432f, 1}},
    {"pebble", "Pebble", 500, {0.99215686f, 0.78431374f, 0.8f, 1}},
    {"comet", "Comet", 500, {0.007843138f, 0.6901961f, 0.99607843f, 1}},
};

}  // namespace

ShopServers& ShopServers::Init() {
    if (!init) {
        if (!nextResources) {
            Log::Error("The skin catalogue was used before RegisterGame gave it the resources");
            std::abort();
        }
        // Set before InitPlayerData runs, so an Init call made during the build finds this object
        // and does not start a second one.
        init.reset(new ShopServers(*nextResources));
        init->InitPlayerData();
    }
    return *init;
}

void ShopServers::Reset(Resources& resources) {
    nextResources = &resources;
    // Pointers handed out by GetSkinData end here, as they point into the old catalogue's vector.
    init.reset();
}

void ShopServers::InitPlayerData() {
    playerSkinLib.clear();
    for (const CatalogueRow& row : kCatalogue) {
        SkinData& skin = playerSkinLib.emplace_back(resources_, row.path, row.name, row.price);
        skin.EffColor = row.effColor;
    }
    SkinCount = static_cast<int>(playerSkinLib.size());
    PlayerServers::Init().SetPropSkinState(SkinCount);
}

const SkinData* ShopServers::GetSkinData(int i) const {
    if (i < 0 || i >= SkinCount) return nullptr;
    return &playerSkinLib[static_cast<size_t>(i)];
}

}  // namespace lava::game
