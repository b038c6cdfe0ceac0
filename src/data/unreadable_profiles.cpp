/*
 * Keeps profile texts under a numbered run of settings keys, taking the first free one and, when
 * none is left, moving the texts down to make room at the end. All key names come from one
 * function, so listing and keeping walk the same run.
 */
#include "data/unreadable_profiles.h"

#include "data/player_servers.h"
#include "platform/core/log.h"
#include "platform/storage/settings_store.h"

namespace lava::game {

std::string UnreadableProfileKey(int n) {
    std::string key(PlayerServers::kUnreadableKey);
    return n == 1 ? key : key + "." + std::to_string(n);
}

std::vector<std::string> ProfileKeys() {
    std::vector<std::string> keys{std::string(PlayerServers::kSaveKey)};
    for (int n = 1; n <= kMaxUnreadableProfiles; ++n) keys.push_back(UnreadableProfileKey(n));
    return keys;
}

std::string KeepUnreadableProfile(SettingsStore& store, std::string_view text) {
    for (int n = 1; n <= kMaxUnreadableProfiles; ++n) {
        const std::string key = UnreadableProfileKey(n);
        if (!store.HasKey(key)) {
            store.SetString(key, text);
            return key;
        }
        if (store.GetString(key) == text) return key;
    }
    // Names stay in age order: each copy moves down one key and the newest takes the last.
    Log::Error("More than " + std::to_string(kMaxUnreadableProfiles) +
               " unreadable profiles kept: dropping the oldest, " + UnreadableProfileKey(1));
    // Ascending order matters: key 1 takes the text of key 2, then key 2 that of key 3, so each
    // text is copied before its own key is overwritten.
    for (int n = 1; n < kMaxUnreadableProfiles; ++n) {
        store.SetString(UnreadableProfileKey(n), store.GetString(UnreadableProfileKey(n + 1)));
    }
    const std::string newest = UnreadableProfileKey(kMaxUnreadableProfiles);
    store.SetString(newest, text);
    return newest;
}

}  // namespace lava::game
