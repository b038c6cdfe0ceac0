// The fixed skin catalogue, built once on first use. A skin's index here is the index the
// profile, the shop and the character use.
#pragma once

#include <memory>
#include <vector>

#include "data/skin_data.h"

namespace lava::game {

class ShopServers {
  public:
    static ShopServers& Init();
    // Forgets the catalogue; the next Init builds it again (a fresh engine, a test).
    static void Reset();

    // nullptr outside 0 .. SkinCount - 1.
    const SkinData* GetSkinData(int i) const;

    int SkinCount = 0;

  private:
    ShopServers() = default;
    void InitPlayerData();

    static std::unique_ptr<ShopServers> init;
    std::vector<SkinData> playerSkinLib;
};

}  // namespace lava::game
