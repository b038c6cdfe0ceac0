// The dash-up pickup: touched by the character, it starts the flight ten floors up, freezes the
// lava, and its icon flies into the character before the item goes.
#pragma once

#include "floors/item_base.h"

namespace lava {
class Animator;
class SceneObject;
class Sprite;
}  // namespace lava

namespace lava::game {

class DashUpItem : public ItemBase {
  public:
    static constexpr float kIconFlightSeconds = 0.5f;

    void OnCreate() override;
    void OnItemPicked(PlayerCtrl& playerCtrl) override;

    Sprite* spr = nullptr;
    SceneObject* icon = nullptr;
    Animator* anim = nullptr;

  private:
    bool picked_ = false;
};

}  // namespace lava::game
