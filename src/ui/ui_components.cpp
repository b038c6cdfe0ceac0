#include "ui/ui_components.h"

#include "ui/main_ui_mgr.h"

namespace lava::game {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<MainUIMgr>("MainUIMgr");
}

}  // namespace lava::game
