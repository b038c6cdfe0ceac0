/*
 * Ties the toggle to the stored choice: Bind finds it and must run first, Prepare sets it from the
 * settings, and Wire saves later changes.
 */
#include "ui/ghost_switch.h"

#include "data/ghost_setting.h"
#include "platform/engine/engine.h"
#include "platform/uikit/toggle.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {

void GhostSwitch::Bind(MainUIMgr& screens) {
    tog_ghost = screens.Need<Toggle>(&Object(), "tog_ghost");
}

void GhostSwitch::Wire() {
    tog_ghost->AddValueChangedListener(
        [this](bool on) { SetGhostShown(GetEngine().GetSettings(), on); });
}

void GhostSwitch::Prepare() {
    tog_ghost->SetIsOnWithoutNotify(GhostShown(GetEngine().GetSettings()));
}

}  // namespace lava::game
