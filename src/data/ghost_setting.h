// Whether the ghost of the best run climbs beside the player. Kept in the settings store under a
// key of its own, so any screen can offer the switch; the pause screen does.
#pragma once

namespace lava {
class SettingsStore;
}

namespace lava::game {

inline constexpr const char* kGhostShownKey = "GhostShown";

bool GhostShown(const SettingsStore& store);
void SetGhostShown(SettingsStore& store, bool shown);

}  // namespace lava::game
