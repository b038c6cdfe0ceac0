/*
 * Ties a temporary folder to an object's lifetime: the constructor clears away folders of dead
 * processes before making its own, and the destructor removes that one with its contents. The
 * process id in the name lets a later start tell whether the owner still runs.
 */
#include "app/scratch_data_dir.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace lava {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "lava-leap-";

// A folder "lava-leap-<pid>-XXXXXX" whose process is gone: a copy killed before it could tidy.
bool Stale(const std::string& name) {
    if (!name.starts_with(kPrefix)) return false;
    const std::string rest = name.substr(kPrefix.size());
    const size_t dash = rest.find('-');
    // One to nine digits must stand before the dash, which keeps stol and pid_t in range:
    // "4242-ab12Cd" has its dash and its first non-digit both at 4.
    if (dash == 0 || dash == rest.npos || dash > 9 || rest.find_first_not_of("0123456789") != dash)
        return false;
    const pid_t pid = pid_t(std::stol(rest.substr(0, dash)));
    // Signal 0 only probes. EPERM would mean a live process of another user, so ESRCH alone counts
    // as gone.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveStaleFolders(const fs::path& temp) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp, error)) {
        std::error_code ignored;
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored) &&
            Stale(entry.path().filename().string()))
            fs::remove_all(entry.path(), ignored);
    }
}

}  // namespace

ScratchDataDir::ScratchDataDir() {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    if (error) return;
    RemoveStaleFolders(temp);
    std::string pattern =
        (temp / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) path = pattern;
}

ScratchDataDir::~ScratchDataDir() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
}

}  // namespace lava
