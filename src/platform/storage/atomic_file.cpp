#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/storage/bounded_file.h"

namespace lava {

namespace {

std::string Failed(std::string_view step, const std::string& path) {
    return std::string(step) + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(size_t(written));
    }
    return true;
}

// The rename only survives a power cut once the folder's entry is on disk too.
bool SyncFolder(const std::string& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Failed("cannot open the folder", folder);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = Failed("cannot sync the folder", folder);
    ::close(fd);
    return synced;
}

// Two writers of one file, in one process or two, never share a temporary file: a reader of
// either could catch it half-written, and one's rename would carry the other's text.
std::string UniqueTemporary(const std::string& path) {
    static std::atomic<unsigned long> written{0};
    return path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++written);
}

// Whether the process that named a temporary "<pid>.<n>" still runs: its file is then no leftover
// but a save under way (another copy of the game, whatever kept it from the folder's lock).
bool WriterRuns(const std::string& pidAndNumber) {
    const std::string pidText = pidAndNumber.substr(0, pidAndNumber.find('.'));
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos ||
        pidText.size() > 10)
        return false;
    const long long number = std::stoll(pidText);
    if (number > std::numeric_limits<pid_t>::max()) return false;
    const pid_t pid = pid_t(number);
    // This process has written nothing yet when it tidies: a file of its number is a dead one's.
    if (pid <= 0 || pid == ::getpid()) return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    if (const std::string there = NotAFileAt(path); !there.empty()) {
        error = path + " is " + there + ", not a file: it is not replaced";
        return false;
    }
    const std::string temporary = UniqueTemporary(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failed("cannot create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, text);
    if (!ok) error = Failed("cannot write", temporary);
    if (ok && ::fsync(fd) != 0) {
        error = Failed("cannot sync", temporary);
        ok = false;
    }
    // Some file systems only report a full disk when the file is closed.
    if (::close(fd) != 0 && ok) {
        error = Failed("cannot close", temporary);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Failed("cannot rename " + temporary + " to", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    return SyncFolder(folder.empty() ? "." : folder, error);
}

int RemoveStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The name before unique temporary names, left by an older build, goes too.
    const std::string prefix = file.filename().string() + ".tmp";
    int removed = 0;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name != prefix && !name.starts_with(prefix + ".")) continue;
        if (WriterRuns(name.substr(std::min(name.size(), prefix.size() + 1)))) continue;
        std::error_code ignored;
        if (!entry.is_symlink(ignored) && entry.is_regular_file(ignored) &&
            fs::remove(entry.path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

}  // namespace lava
