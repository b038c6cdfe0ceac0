/*
 * Ties type names to component classes; a name changed here must change in the content files too.
 */
#include "ui/ui_components.h"

#include "ui/main_ui_mgr.h"
#include "ui/msg_pop.h"
#include "ui/settings_screen.h"

namespace lava::game {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<MainUIMgr>("MainUIMgr");
    registry.Register<MsgPop>("MsgPop");
    registry.Register<SettingsScreen>("SettingsScreen");
}

}  // namespace lava::game
