#include <cstdlib>
#include <string>

#include "platform/core/system_language.h"

namespace lava {

// The order POSIX gives them for messages: LC_ALL over LC_MESSAGES over LANG, an empty one
// skipped.
std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace lava
