#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string& error) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

}  // namespace lava
