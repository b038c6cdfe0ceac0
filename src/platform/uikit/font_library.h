// Fonts opened once per file and pixel size, each file's bytes held once for all of its sizes, and
// text rendered with them to pictures (SDL2_ttf).
// The game's font is a CJK collection, so every Chinese text it shows has real glyphs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace lava {

class FontFile;
class Picture;

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    std::string font;  // file; empty is the default font
    int pixelSize = 32;
    TextAlign align = TextAlign::MiddleCenter;  // its horizontal part aligns the lines
    int wrapWidth = 0;                          // pixels; 0 breaks lines at newlines only
    bool operator==(const TextStyle&) const = default;
};

class FontLibrary {
  public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The game's CJK-capable font file, found once; empty when the machine has none.
    static const std::string& DefaultFont();

    // White glyphs whose alpha is their coverage; nullptr for an empty text or a font that
    // cannot be opened (logged once per font).
    std::shared_ptr<Picture> Render(std::string_view utf8, const TextStyle& style);
    // The font has a glyph of its own for this character (not the missing-glyph box).
    bool HasGlyph(const std::string& font, uint32_t codepoint);

  private:
    struct Font;
    Font* Open(const std::string& file, int pixelSize);

    bool started_ = false;
    std::map<std::string, std::unique_ptr<FontFile>> files_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::set<std::string> failed_;
};

}  // namespace lava
