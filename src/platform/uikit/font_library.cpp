/*
 * Opens fonts through SDL_ttf and renders text with them. Render and HasGlyph both get their font
 * from Open, which keeps file bytes by path, fonts by path and pixel size, and failures by path
 * alone. An open font goes on reading the bytes in files_, so an entry there must outlive the
 * fonts made from it. When SDL_ttf does not start, Open returns nullptr and nothing is drawn.
 */
#include "platform/uikit/font_library.h"

#include <SDL_ttf.h>

#include <limits>

#include "platform/core/log.h"
#include "platform/render/detail/picture_surface.h"
#include "platform/render/picture.h"
#include "platform/uikit/detail/font_file.h"
#include "platform/uikit/font_finder.h"

namespace lava {

struct FontLibrary::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font) TTF_CloseFont(font);
    }
};

FontLibrary::FontLibrary() {
    started_ = TTF_Init() == 0;
    if (!started_) Log::Error(std::string("text cannot be drawn: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Emptied by hand because members are destroyed only after this body, when TTF_Quit has
    // already run, and closing a font needs SDL_ttf still up.
    fonts_.clear();
    files_.clear();  // after the fonts that read from them
    if (started_) TTF_Quit();
}

const std::string& FontLibrary::DefaultFont() {
    // The search runs on the first call and its answer serves the whole process, an empty one
    // included: a font installed later is not noticed until a restart.
    static const std::string font = FindCjkFont();
    return font;
}

FontLibrary::Font* FontLibrary::Open(const std::string& file, int pixelSize) {
    if (!started_) return nullptr;
    const std::string& path = file.empty() ? DefaultFont() : file;
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Checked after the cache, so sizes already open keep working when another size of the same
    // file fails. From then on, no new size of that file is tried.
    if (failed_.contains(path)) return nullptr;
    const auto fail = [&](const std::string& why) -> Font* {
        Log::Error("font " + path + " cannot be opened: " + why);
        failed_.insert(path);
        return nullptr;
    };
    auto known = files_.find(path);
    if (known == files_.end()) {
        std::string error;
        std::unique_ptr<FontFile> opened = FontFile::Open(path, error);
        if (!opened) return fail(error);
        known = files_.emplace(path, std::move(opened)).first;
    }
    const FontFile& held = *known->second;
    // SDL takes the length as an int, so a larger file would not survive the cast below.
    if (held.Size() > size_t(std::numeric_limits<int>::max())) return fail("the file is too large");
    // Collections (.ttc) hold several faces; the first is the regular one. The font closes the
    // view of the bytes it is given.
    SDL_RWops* bytes = SDL_RWFromConstMem(held.Data(), int(held.Size()));
    // The 1 makes SDL_ttf close the stream even when opening fails, so the failure path has
    // nothing to release.
    TTF_Font* font = bytes ? TTF_OpenFontIndexRW(bytes, 1, pixelSize, 0) : nullptr;
    if (!font) return fail(TTF_GetError());
    // The entry is made only after success; an earlier one would leave a null font in the cache
    // for the lookup above to find.
    auto& slot = fonts_[key];
    slot = std::make_unique<Font>();
    slot->font = font;
    return slot.get();
}

namespace {

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_CENTER;
    }
}

}  // namespace

std::shared_ptr<Picture> FontLibrary::Render(std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.pixelSize <= 0) return nullptr;
    Font* font = Open(style.font, style.pixelSize);
    // A font of the content's own that does not open is logged once; the text is drawn all the
    // same, in the game's default face.
    if (!font && !style.font.empty()) font = Open("", style.pixelSize);
    if (!font) return nullptr;
    std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    // A single line that fits is rendered tight; wrapped rendering is as wide as the wrap width.
    int width = 0;
    // The measured width is read only if measuring succeeded. With wrapWidth 200, a text 180 wide
    // gives a tight picture, while one 240 wide goes to the wrapped branch, as does a text with a
    // newline or one that cannot be measured.
    bool oneLine = text.find('\n') == std::string::npos &&
                   TTF_SizeUTF8(font->font, text.c_str(), &width, nullptr) == 0 &&
                   (style.wrapWidth <= 0 || width <= style.wrapWidth);
    SDL_Surface* surface = nullptr;
    if (oneLine) {
        surface = TTF_RenderUTF8_Blended(font->font, text.c_str(), white);
    } else {
        // The alignment is a setting of the font, which styles of the same file and size share, so
        // it is set again before each wrapped rendering.
        TTF_SetFontWrappedAlign(font->font, WrappedAlign(style.align));
        surface = TTF_RenderUTF8_Blended_Wrapped(font->font, text.c_str(), white,
                                                 Uint32(std::max(style.wrapWidth, 0)));
    }
    if (!surface) return nullptr;
    std::shared_ptr<Picture> picture = PictureFromSurface(surface);
    SDL_FreeSurface(surface);
    return picture;
}

// Opens the font at size 32 and leaves it cached. There is no fall back to the default face as in
// Render, so a font that cannot be opened gives false even where its text would still be drawn.
bool FontLibrary::HasGlyph(const std::string& font, uint32_t codepoint) {
    Font* f = Open(font, 32);
    return f && TTF_GlyphIsProvided32(f->font, codepoint) != 0;
}

}  // namespace lava
