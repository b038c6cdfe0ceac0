#include <emscripten.h>

#include <string>

#include "platform/core/system_language.h"

namespace lava {

// The browser's first choice of language for the page.
std::string SystemLanguage() {
    const char* language = emscripten_run_script_string(
        "(typeof navigator !== 'undefined' && navigator.language) || ''");
    return language ? language : "";
}

}  // namespace lava
