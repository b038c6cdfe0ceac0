#include "platform/uikit/font_finder.h"

#include <SDL_ttf.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/uikit/detail/font_file.h"
#include "platform/uikit/detail/fontconfig_font.h"

namespace lava {

namespace {

namespace fs = std::filesystem;

// Unset and empty variables look the same to callers; the null check is needed because a
// std::string must not be built from a null pointer.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The system's data folders by the XDG base directory rules, most important first.
std::vector<fs::path> SystemDataFolders() {
    std::vector<fs::path> folders;
    std::string dataDirList = Env("XDG_DATA_DIRS");
    if (dataDirList.empty()) dataDirList = "/usr/local/share:/usr/share";
    std::string_view dataDirs = dataDirList;
    while (!dataDirs.empty()) {
        const size_t colon = dataDirs.find(':');
        const std::string_view dir = dataDirs.substr(0, colon);
        if (!dir.empty()) folders.push_back(dir);
        dataDirs = colon == dataDirs.npos ? std::string_view() : dataDirs.substr(colon + 1);
    }
    return folders;
}

// The folders fonts are installed in by the XDG base directory rules, plus the old ~/.fonts.
std::vector<fs::path> StandardFontFolders() {
    std::vector<fs::path> folders;
    const std::string home = Env("HOME");
    const std::string dataHome = Env("XDG_DATA_HOME");
    if (!dataHome.empty()) {
        folders.push_back(fs::path(dataHome) / "fonts");
    } else if (!home.empty()) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
    }
    if (!home.empty()) folders.push_back(fs::path(home) / ".fonts");
    for (const fs::path& dataDir : SystemDataFolders()) folders.push_back(dataDir / "fonts");
    return folders;
}

// Whether the file opens as a font: a file damaged, cut short or no font at all is passed over
// for the next one found, which would otherwise never be tried while every label stayed blank.
bool OpensAsFont(const std::string& path) {
    std::string error;
    const std::unique_ptr<FontFile> file = FontFile::Open(path, error);
    if (!file || file->Size() > size_t(std::numeric_limits<int>::max())) return false;
    if (TTF_Init() != 0) return false;
    SDL_RWops* bytes = SDL_RWFromConstMem(file->Data(), int(file->Size()));
    TTF_Font* font = bytes ? TTF_OpenFontIndexRW(bytes, 1, 16, 0) : nullptr;
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return font != nullptr;
}

// Where Debian's fonts-wqy-microhei puts the face the game is drawn and tested with, under a
// system data folder. Fontconfig, which prefers that face, answers with this very file, but
// reading its configuration and caches costs about a third of a headless start.
std::string FromPackagedPath() {
    constexpr std::string_view kPackagedFile = "fonts/truetype/wqy/wqy-microhei.ttc";
    for (const fs::path& dataDir : SystemDataFolders()) {
        const fs::path file = dataDir / kPackagedFile;
        std::error_code error;
        if (fs::is_regular_file(file, error) && OpensAsFont(file.string())) return file.string();
    }
    return "";
}

std::string FromFontFolders() {
    // The CJK fonts Debian and most distributions package, best first.
    constexpr std::array<std::string_view, 6> kKnownFiles = {
        "wqy-microhei.ttc",          "wqy-zenhei.ttc",         "NotoSansCJK-Regular.ttc",
        "NotoSansCJKsc-Regular.otf", "NotoSansSC-Regular.otf", "DroidSansFallbackFull.ttf",
    };
    std::vector<fs::path> seen;
    for (const fs::path& folder : StandardFontFolders()) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(
                 folder, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            if (it->is_regular_file(error)) seen.push_back(it->path());
        }
    }
    for (std::string_view name : kKnownFiles) {
        for (const fs::path& file : seen) {
            if (file.filename() == name && OpensAsFont(file.string())) return file.string();
        }
    }
    return "";
}

}  // namespace

std::string FindCjkFont() {
    if (std::string font = FromPackagedPath(); !font.empty()) return font;
    if (std::string font = FontFromFontconfig(); !font.empty() && OpensAsFont(font)) return font;
    return FromFontFolders();
}

}  // namespace lava
