// The rules of a player's name on the boards: 1 to 16 characters, each a letter of any script,
// a digit, '_' or '-'. Two names that differ only in case are the same name. Characters that
// draw as nothing (control characters, blanks, the fillers some scripts class as letters) are
// refused, so no name can pass for another by padding.
#pragma once

#include <string>
#include <string_view>

namespace lava::server {

inline constexpr int kMaxNameCharacters = 16;

struct NameCheck {
    std::string key;    // the name with its case folded: what makes it unique
    std::string error;  // empty when the name may be used
};

NameCheck CheckName(std::string_view name);

}  // namespace lava::server
