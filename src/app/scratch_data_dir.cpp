/*
 * Makes a uniquely named folder under the system's temporary directory and removes it with its
 * contents on destruction.
 */
#include "app/scratch_data_dir.h"

#include <cstdlib>
#include <filesystem>

namespace lava {

ScratchDataDir::ScratchDataDir() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "lava-leap-XXXXXX").string();
    // mkdtemp writes the real name over the X characters in place.
    if (!error && mkdtemp(pattern.data())) path = pattern;
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

}  // namespace lava
