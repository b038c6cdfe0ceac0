/*
 * Makes GameCtrl known to the component registry under the name "GameCtrl".
 */
#include "gameplay/gameplay_components.h"

#include "gameplay/game_ctrl.h"

namespace lava::game {

void RegisterGameplayComponents(ComponentRegistry& registry) {
    registry.Register<GameCtrl>("GameCtrl");
}

}  // namespace lava::game
