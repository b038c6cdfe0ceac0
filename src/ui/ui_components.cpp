/*
 * Pairs each component class with a string that equals its class name; when a class is renamed,
 * the string has to stay, or content using that type name no longer finds it.
 */
#include "ui/ui_components.h"

#include "ui/daily_button.h"
#include "ui/ghost_switch.h"
#include "ui/main_ui_mgr.h"
#include "ui/msg_pop.h"
#include "ui/runs_table_screen.h"
#include "ui/settings_screen.h"

namespace lava::game {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<DailyButton>("DailyButton");
    registry.Register<GhostSwitch>("GhostSwitch");
    registry.Register<MainUIMgr>("MainUIMgr");
    registry.Register<MsgPop>("MsgPop");
    registry.Register<RunsTableScreen>("RunsTableScreen");
    registry.Register<SettingsScreen>("SettingsScreen");
}

}  // namespace lava::game
