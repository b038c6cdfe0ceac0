// What a hostile or broken disk may hold where the game expects a file it reads: each entry is made
// at a path, and the game must neither hang on it, nor read it without end, nor take it whole into
// memory.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace lava::test {

struct OddEntry {
    const char* name;
    // False when this machine cannot make the entry (a device node needs the right to).
    bool (*make)(const std::filesystem::path& at);
};

// A sparse file far over every bound the game reads with: only its size may settle it.
inline constexpr uintmax_t kHugeFileBytes = uintmax_t{3} << 30;

inline const OddEntry kOddEntries[] = {
    {"Folder",
     [](const std::filesystem::path& at) { return std::filesystem::create_directory(at); }},
    {"Pipe", [](const std::filesystem::path& at) { return mkfifo(at.c_str(), 0644) == 0; }},
    {"LinkToDevZero",
     [](const std::filesystem::path& at) {
         std::filesystem::create_symlink("/dev/zero", at);
         return true;
     }},
    {"DeviceNode",
     [](const std::filesystem::path& at) {
         return mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;  // as /dev/zero
     }},
    {"SparseHugeFile",
     [](const std::filesystem::path& at) {
         std::ofstream(at, std::ios::binary) << "LAVAREC";
         std::filesystem::resize_file(at, kHugeFileBytes);
         return true;
     }},
};

}  // namespace lava::test
