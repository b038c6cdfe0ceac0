// The skin shop's controller: a plain object the screen manager creates at start-up on the
// shop's strip of skins, reached through Instance.
#pragma once

#include <functional>
#include <memory>

namespace lava {
class ScrollView;
}

namespace lava::game {

class ShopMgr {
  public:
    static ShopMgr* Instance;
    // Replaces the shop with a new one built on the strip `sr`.
    static void Init(ScrollView* sr);
    // Forgets the shop, so the next scene starts without one.
    static void Reset();

    explicit ShopMgr(ScrollView* sr);

    void OnShopOpen(std::function<void()> cbk);
    void OnShopClose();
    void ShowNextSkin();
    void ShowLastSkin();
    void OnSkinEquiBtnClick();

  private:
    ScrollView* skinsHolder;
};

}  // namespace lava::game
