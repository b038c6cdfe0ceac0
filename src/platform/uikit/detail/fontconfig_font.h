// The CJK font fontconfig knows of, the first place FindCjkFont looks.
#pragma once

#include <string>

namespace lava {

// Empty when fontconfig knows no outline font that covers Simplified Chinese, and always in a
// browser, which has no fontconfig: a page packs its font into the standard folders instead.
std::string FontFromFontconfig();

}  // namespace lava
