#include "platform/storage/detail/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/core/log.h"

namespace lava::storage_detail {

namespace {

// The lock file, opened without following a link and without waiting on a pipe; -1 when what is
// at the path is no regular file (the entry is left as it is) or cannot be opened.
int OpenLockFile(const std::string& path, bool& notAFile) {
    notAFile = false;
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        notAFile = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        notAFile = true;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    bool notAFile = false;
    int fd = OpenLockFile(path, notAFile);
    if (notAFile) {
        // A folder, a link or a pipe in the lock's place locks nothing: two copies would both
        // play. It goes aside, as it is, and a real lock file takes its place. Two copies doing
        // this at once both end on the one new file, where flock() tells them apart.
        const std::string aside =
            path + ".bad-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(::getpid());
        if (::rename(path.c_str(), aside.c_str()) == 0)
            Log::Warning("the lock " + path + " was no regular file: moved aside as " + aside);
        fd = OpenLockFile(path, notAFile);
    }
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd;
        return;
    }
    heldElsewhere_ = errno == EWOULDBLOCK;
    ::close(fd);
}

FolderLock::~FolderLock() {
    // The file stays: removing it would let a third copy lock a new file while the second still
    // holds the old one.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace lava::storage_detail
