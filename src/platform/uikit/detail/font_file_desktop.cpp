// On the desktop the file is mapped, not copied: the pages FreeType never touches stay on disk,
// and those it does are shared with every other program that uses the font.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/uikit/detail/font_file.h"

namespace lava {

std::unique_ptr<FontFile> FontFile::Open(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a pipe never holds it up
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    void* mapped = MAP_FAILED;
    if (::fstat(fd, &st) != 0)
        error = std::strerror(errno);
    else if (!S_ISREG(st.st_mode))
        error = "not a file";
    else if (st.st_size <= 0)
        error = "the file is empty";
    else if (mapped = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
             mapped == MAP_FAILED)
        error = std::strerror(errno);
    ::close(fd);  // the mapping stays without it
    if (mapped == MAP_FAILED) return nullptr;
    std::unique_ptr<FontFile> file(new FontFile());
    file->data_ = mapped;
    file->size_ = size_t(st.st_size);
    return file;
}

FontFile::~FontFile() {
    ::munmap(const_cast<void*>(data_), size_);
}

}  // namespace lava
