#include "platform/storage/detail/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace lava::storage_detail {

FolderLock::FolderLock(const std::string& folder, const std::string& name) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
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
