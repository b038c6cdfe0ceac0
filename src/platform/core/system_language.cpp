/*
 * Checks the "zh" prefix and the character after it, so "zh-TW" passes while a longer code such as
 * "zha" fails.
 */
#include "platform/core/system_language.h"

namespace lava {

bool IsChinese(const std::string& systemLanguage) {
    if (systemLanguage.size() < 2 || systemLanguage.compare(0, 2, "zh") != 0) return false;
    return systemLanguage.size() == 2 || systemLanguage[2] == '_' || systemLanguage[2] == '-' ||
           systemLanguage[2] == '.' || systemLanguage[2] == '@';
}

}  // namespace lava
