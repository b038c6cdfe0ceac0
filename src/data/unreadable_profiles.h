// Stored profile texts the game could not read in full, kept in the settings store beside the
// profile so the save that follows the load loses nothing: each under its own key,
// "PlayerSaveData.unreadable", "PlayerSaveData.unreadable.2" and so on, oldest first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lava {
class SettingsStore;
}

namespace lava::game {

inline constexpr int kMaxUnreadableProfiles = 8;

// The key of the n-th copy kept, n from 1 to kMaxUnreadableProfiles.
std::string UnreadableProfileKey(int n);

// The profile's key and every kept copy's: no bound on a value's size may drop them, since each
// may be all the player has.
std::vector<std::string> ProfileKeys();

// Keeps `text` under the first free key and answers that key; a text already kept is not kept
// twice. With every key taken, the oldest copy goes (logged by its key) so the newest fits.
std::string KeepUnreadableProfile(SettingsStore& store, std::string_view text);

}  // namespace lava::game
