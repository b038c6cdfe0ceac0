// A data folder of the program's own for a session that must never touch the player's profile
// (autoplay without a folder given): made fresh, gone when the program ends.
#pragma once

#include <string>

namespace lava {

struct ScratchDataDir {
    std::string path;  // empty when none could be made
    ScratchDataDir();
    ~ScratchDataDir();
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;
};

}  // namespace lava
