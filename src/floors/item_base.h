// The common base of pickups: it recognises the character entering its trigger and hands it to
// the pickup's own reaction.
#pragma once

#include "platform/scene/component.h"

namespace lava::game {

class PlayerCtrl;

class ItemBase : public Component {
  public:
    virtual void OnItemPicked(PlayerCtrl& playerCtrl) = 0;

    void OnTriggerEnter(SceneObject& other) override;
};

}  // namespace lava::game
