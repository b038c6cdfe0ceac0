// Keys by the names a player reads and a settings file keeps: "Left", "Enter", "F1", "P", "7".
// Stored names outlive the numbering of Key, so a saved binding survives keys being added.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend/input_events.h"

namespace lava {

// "Unknown" for Key::Unknown.
std::string_view KeyName(Key key);
// Key::Unknown for a name that is no key's.
Key KeyFromName(std::string_view name);

}  // namespace lava
