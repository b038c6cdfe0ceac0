// The fixed skin catalogue, built once on first use. A skin's index here is the index the
// profile, the shop and the character use.
#pragma once

#include <memory>
#include <vector>

#include "data/skin_data.h"

namespace lava {
class Resources;
}

namespace lava::game {

class ShopServers {
  public:
    // The one catalogue, built on the first call.
    static ShopServers& Init();
    // Forgets the catalogue; the next Init builds it again with the skins' pictures and
    // animation sets from these resources. RegisterGame gives it the engine's.
    static void Reset(Resources& resources);

    // nullptr outside 0 .. SkinCount - 1.
    const SkinData* GetSkinData(int i) const;

    int SkinCount = 0;

  private:
    explicit ShopServers(Resources& resources) : resources_(resources) {}
    void InitPlayerData();

    static std::unique_ptr<ShopServers> init;
    static Resources* nextResources;
    Resources& resources_;
    std::vector<SkinData> playerSkinLib;
};

}  // namespace lava::game
