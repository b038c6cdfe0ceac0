/*
 * Makes SFXCtrl and Bullet known to the component registry under the names given here.
 */
#include "support/support_components.h"

#include "support/bullet.h"
#include "support/sfx_ctrl.h"

namespace lava::game {

void RegisterSupportComponents(ComponentRegistry& registry) {
    registry.Register<SFXCtrl>("SFXCtrl");
    registry.Register<Bullet>("Bullet");
}

}  // namespace lava::game
