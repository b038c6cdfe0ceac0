#include "support/support_components.h"

#include "support/sfx_ctrl.h"

namespace lava::game {

void RegisterSupportComponents(ComponentRegistry& registry) {
    registry.Register<SFXCtrl>("SFXCtrl");
}

}  // namespace lava::game
