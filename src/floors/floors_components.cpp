/*
 * Enters the floor components in the given registry, each class under a string equal to its own
 * name.
 */
#include "floors/floors_components.h"

#include "floors/coin_item.h"
#include "floors/dash_up_item.h"
#include "floors/floor_ctrl.h"
#include "floors/gaol_ctrl.h"
#include "floors/jump_item.h"
#include "floors/lr_edge.h"

namespace lava::game {

// ItemBase has no entry because it is abstract and cannot be instantiated.
void RegisterFloorsComponents(ComponentRegistry& registry) {
    registry.Register<FloorCtrl>("FloorCtrl");
    registry.Register<CoinItem>("CoinItem");
    registry.Register<DashUpItem>("DashUpItem");
    registry.Register<LREdge>("LREdge");
    registry.Register<JumpItem>("JumpItem");
    registry.Register<GaolCtrl>("GaolCtrl");
}

}  // namespace lava::game
