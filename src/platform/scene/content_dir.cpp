#include "platform/scene/content_dir.h"

#include <SDL.h>

#include <filesystem>

#ifndef LAVA_CONTENT_FROM_PROGRAM
#define LAVA_CONTENT_FROM_PROGRAM "../share/lava-leap"
#endif

namespace lava {

std::string ContentDirBesideProgram() {
    // A path from the program's folder, never an absolute one: the program may be moved as a
    // whole prefix (a .deb unpacked anywhere, an install under --prefix).
    std::filesystem::path programDir;
    if (char* base = SDL_GetBasePath()) {
        programDir = base;
        SDL_free(base);
    }
    return (programDir / LAVA_CONTENT_FROM_PROGRAM).lexically_normal().string();
}

}  // namespace lava
