// The language the player's system is set to, as the system names it: "zh_CN.UTF-8" from the
// locale variables on the desktop, "zh-CN" from the browser in the page. Empty when it says none.
#pragma once

#include <string>

namespace lava {

std::string SystemLanguage();

// Whether a system language names Chinese ("zh", "zh_TW.UTF-8", "zh-Hans-CN" and the like).
bool IsChinese(const std::string& systemLanguage);

}  // namespace lava
