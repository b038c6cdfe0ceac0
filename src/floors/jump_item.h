// A pickup that grants nothing: touched by the character, it stays as it is. Its particle effect
// is all there is to it, for a scene or template that wants a sparkle the character can brush past.
#pragma once

#include "floors/item_base.h"

namespace lava {
class Particles;
}

namespace lava::game {

class JumpItem : public ItemBase {
  public:
    void OnCreate() override;
    void OnItemPicked(PlayerCtrl& playerCtrl) override;

    // Its own particle effect; nullptr when its object has none.
    Particles* ptc = nullptr;
};

}  // namespace lava::game
