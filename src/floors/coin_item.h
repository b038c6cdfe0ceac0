// A coin lying on a floor. Picked, it goes into the saved purse at once and flies along a random
// curve to the coin counter of the heads-up display, which it refreshes when it arrives.
#pragma once

#include "floors/item_base.h"

namespace lava {
class Sprite;
}

namespace lava::game {

class CoinItem : public ItemBase {
  public:
    static constexpr int kFlightPoints = 10;
    static constexpr float kFlightSeconds = 0.6f;

    void OnCreate() override;
    void OnDestroyed() override;
    void OnItemPicked(PlayerCtrl& playerCtrl) override;

    // The coin's picture: the child "spr".
    Sprite* spr = nullptr;

  private:
    bool picked_ = false;
};

}  // namespace lava::game
