#include <fontconfig/fontconfig.h>

#include "platform/uikit/detail/fontconfig_font.h"

namespace lava {

namespace {

// The face the game is drawn and tested with comes first; any other Chinese font will do.
constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
constexpr const char* kLanguage = "zh-cn";

}  // namespace

// fontconfig always answers with its nearest font, so the answer is kept only when it really
// covers the language and is an outline font SDL_ttf can draw at any size.
std::string FontFromFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string found;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(kLanguage));
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kPreferredFamily));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcLangSet* languages = nullptr;
        FcBool outline = FcFalse;
        FcChar8* file = nullptr;
        if (FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
            FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(kLanguage)) ==
                FcLangEqual &&
            FcPatternGetBool(match, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            found = reinterpret_cast<const char*>(file);
        }
        FcPatternDestroy(match);
    }
    FcLangSetDestroy(wanted);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace lava
