#include "ui/shop_mgr.h"

namespace lava::game {

namespace {
std::unique_ptr<ShopMgr> theShop;
}

ShopMgr* ShopMgr::Instance = nullptr;

void ShopMgr::Init(ScrollView* sr) {
    theShop = std::make_unique<ShopMgr>(sr);
    Instance = theShop.get();
}

void ShopMgr::Reset() {
    theShop.reset();
    Instance = nullptr;
}

ShopMgr::ShopMgr(ScrollView* sr) : skinsHolder(sr) {}

// The shop's browsing and buying are not built yet: the panel opens and closes empty.
void ShopMgr::OnShopOpen(std::function<void()> cbk) {
    if (cbk) cbk();
}

void ShopMgr::OnShopClose() {}

void ShopMgr::ShowNextSkin() {}

void ShopMgr::ShowLastSkin() {}

void ShopMgr::OnSkinEquiBtnClick() {}

}  // namespace lava::game
