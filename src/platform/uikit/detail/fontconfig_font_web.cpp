/*
 * Answers with a constant and looks up no font.
 */
#include "platform/uikit/detail/fontconfig_font.h"

namespace lava {

std::string FontFromFontconfig() {
    return "";
}

}  // namespace lava
