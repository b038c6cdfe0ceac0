// A data folder of the program's own for a session that must never touch the player's profile
// (autoplay without a folder given): made fresh, gone when the program ends. One a copy killed
// before it could tidy left behind goes at the next start that makes one.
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
