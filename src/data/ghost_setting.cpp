/*
 * Keeps the switch as an integer, 1 or 0; while nothing is stored the ghost is shown.
 */
#include "data/ghost_setting.h"

#include "platform/storage/settings_store.h"

namespace lava::game {

bool GhostShown(const SettingsStore& store) {
    return store.GetInt(kGhostShownKey, 1) != 0;
}

void SetGhostShown(SettingsStore& store, bool shown) {
    store.SetInt(kGhostShownKey, shown ? 1 : 0);
}

}  // namespace lava::game
