/*
 * Ties four component types to the names the registry knows them by; renaming one here breaks the
 * match with data using the old name.
 */
#include "player/player_components.h"

#include "player/button_plus.h"
#include "player/player_ctrl.h"
#include "player/slide_util.h"
#include "player/touch_ctrl.h"

namespace lava::game {

void RegisterPlayerComponents(ComponentRegistry& registry) {
    registry.Register<PlayerCtrl>("PlayerCtrl");
    registry.Register<ButtonPlus>("ButtonPlus");
    registry.Register<SlideUtil>("SlideUtil");
    registry.Register<TouchCtrl>("TouchCtrl");
}

}  // namespace lava::game
