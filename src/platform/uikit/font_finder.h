// The game's Chinese-capable font, looked for on the machine it runs on: first where Debian's
// package of the game's own face installs it, then through fontconfig, then among the standard
// font folders for a few well-known CJK font files. A file found that does not open as a font is
// passed over for the next.
#pragma once

#include <string>

namespace lava {

// The font file to draw the game's text with; empty when no font with Simplified Chinese glyphs
// is installed.
std::string FindCjkFont();

// What to install when FindCjkFont finds nothing.
inline constexpr const char* kCjkFontPackage = "fonts-wqy-microhei";

}  // namespace lava
