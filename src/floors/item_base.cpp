/*
 * Checks the tag first, then the component, so a trigger reaches OnItemPicked only with an actual
 * PlayerCtrl.
 */
#include "floors/item_base.h"

#include "platform/scene/scene_object.h"
#include "player/player_ctrl.h"

namespace lava::game {

void ItemBase::OnTriggerEnter(SceneObject& other) {
    if (!other.CompareTag("player")) return;
    if (PlayerCtrl* player = other.GetComponent<PlayerCtrl>()) OnItemPicked(*player);
}

}  // namespace lava::game
