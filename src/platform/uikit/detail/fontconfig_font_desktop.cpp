// Fontconfig is loaded only when the game's font is not where its package puts it: the library
// and the XML parser it brings are otherwise mapped and relocated at every start for nothing.
#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include "platform/uikit/detail/fontconfig_font.h"

namespace lava {

namespace {

constexpr const char* kLibrary = "libfontconfig.so.1";

// The face the game is drawn and tested with comes first; any other Chinese font will do.
constexpr const char* kPreferredFamily = "WenQuanYi Micro Hei";
constexpr const char* kLanguage = "zh-cn";

// clang-format off
#define LAVA_FONTCONFIG_FUNCTIONS(X) \
    X(FcInitLoadConfigAndFonts) \
    X(FcConfigDestroy) \
    X(FcPatternCreate) \
    X(FcPatternDestroy) \
    X(FcLangSetCreate) \
    X(FcLangSetDestroy) \
    X(FcLangSetAdd) \
    X(FcLangSetHasLang) \
    X(FcPatternAddLangSet) \
    X(FcPatternAddString) \
    X(FcPatternAddBool) \
    X(FcConfigSubstitute) \
    X(FcDefaultSubstitute) \
    X(FcFontMatch) \
    X(FcPatternGetLangSet) \
    X(FcPatternGetBool) \
    X(FcPatternGetString)
// clang-format on

// The library's functions the search needs, each looked up by name.
struct Fontconfig {
#define LAVA_FONTCONFIG_POINTER(name) decltype(&::name) name = nullptr;
    LAVA_FONTCONFIG_FUNCTIONS(LAVA_FONTCONFIG_POINTER)
#undef LAVA_FONTCONFIG_POINTER

    // False, and nothing to call, while the library or one of its functions cannot be found.
    bool Load(void* library) {
        bool complete = true;
#define LAVA_FONTCONFIG_LOOKUP(name)                                              \
    name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name)); \
    complete = complete && name;
        LAVA_FONTCONFIG_FUNCTIONS(LAVA_FONTCONFIG_LOOKUP)
#undef LAVA_FONTCONFIG_LOOKUP
        return complete;
    }
};

// fontconfig always answers with its nearest font, so the answer is kept only when it really
// covers the language and is an outline font SDL_ttf can draw at any size.
std::string Match(const Fontconfig& fc) {
    FcConfig* config = fc.FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string found;
    FcPattern* pattern = fc.FcPatternCreate();
    FcLangSet* wanted = fc.FcLangSetCreate();
    fc.FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(kLanguage));
    fc.FcPatternAddLangSet(pattern, FC_LANG, wanted);
    fc.FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kPreferredFamily));
    fc.FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    fc.FcConfigSubstitute(config, pattern, FcMatchPattern);
    fc.FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = fc.FcFontMatch(config, pattern, &result)) {
        FcLangSet* languages = nullptr;
        FcBool outline = FcFalse;
        FcChar8* file = nullptr;
        if (fc.FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
            fc.FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(kLanguage)) ==
                FcLangEqual &&
            fc.FcPatternGetBool(match, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
            fc.FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            found = reinterpret_cast<const char*>(file);
        }
        fc.FcPatternDestroy(match);
    }
    fc.FcLangSetDestroy(wanted);
    fc.FcPatternDestroy(pattern);
    fc.FcConfigDestroy(config);
    return found;
}

}  // namespace

// The library stays loaded: the strings it answered with are copied, but a process that asked
// once may ask again, and unloading buys nothing at the start.
std::string FontFromFontconfig() {
    static void* const library = SDL_LoadObject(kLibrary);
    static Fontconfig fc;
    static const bool loaded = library && fc.Load(library);
    return loaded ? Match(fc) : "";
}

}  // namespace lava
