/*
 * Fetches the object's particle effect once, at creation.
 */
#include "floors/jump_item.h"

#include "platform/render/particles.h"
#include "platform/scene/scene_object.h"

namespace lava::game {

void JumpItem::OnCreate() {
    ptc = Object().GetComponent<Particles>();
}

// The empty body is needed because ItemBase declares the method pure virtual.
void JumpItem::OnItemPicked(PlayerCtrl& /*playerCtrl*/) {}

}  // namespace lava::game
