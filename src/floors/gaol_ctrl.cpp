/*
 * Each move takes one draw from the engine's random generator and sets y and z to 0; a touch by
 * anything but the character draws nothing.
 */
#include "floors/gaol_ctrl.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "player/player_ctrl.h"

namespace lava::game {

void GaolCtrl::OnFirstFrame() {
    MoveToX(kStartMinX, kStartMaxX);
}

void GaolCtrl::OnTriggerEnter(SceneObject& other) {
    if (other.GetComponent<PlayerCtrl>()) MoveToX(kTouchedMinX, kTouchedMaxX);
}

void GaolCtrl::MoveToX(float minX, float maxX) {
    Object().SetWorldPosition({GetEngine().GetRandom().Between(minX, maxX), 0, 0});
}

}  // namespace lava::game
