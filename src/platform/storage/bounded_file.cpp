/*
 * Reads a whole file into memory under a byte limit and answers what was found at the path.
 * ReadBoundedFile starts with LookAtBoundedFile, then checks the kind again on the opened
 * descriptor and counts the bytes as they arrive, since the file may change in between. Both
 * follow links, while NotAFileAt looks at the link itself, which is what a writer's rename would
 * replace.
 */
#include "platform/storage/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace lava {

namespace {

using Kind = BoundedFileRead::Kind;

BoundedFileRead Answer(Kind kind, std::string why) {
    BoundedFileRead read;
    read.kind = kind;
    read.why = std::move(why);
    return read;
}

// Only a mode from lstat can be a link: stat and fstat describe what the link leads to.
std::string KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string TooBig(size_t maxBytes) {
    // A bound of 8388608 gives "8 MB", one of 1000 gives "1000 bytes".
    const std::string bound = maxBytes >= (1u << 20) ? std::to_string(maxBytes >> 20) + " MB"
                                                     : std::to_string(maxBytes) + " bytes";
    return "it holds more than the " + bound + " such a file may";
}

}  // namespace

BoundedFileRead LookAtBoundedFile(const std::string& path, size_t maxBytes) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno == ENOENT) return {};
        return Answer(Kind::Unreadable, std::strerror(errno));
    }
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        // A link to a drive not mounted yet: what it points to may be the player's profile.
        if (errno == ENOENT) return Answer(Kind::Unreadable, "it is a link to nothing");
        return Answer(Kind::Unreadable, std::strerror(errno));
    }
    if (!S_ISREG(target.st_mode))
        return Answer(Kind::NotARegularFile, "it is " + KindOf(target.st_mode));
    if (size_t(target.st_size) > maxBytes) return Answer(Kind::TooBig, TooBig(maxBytes));
    BoundedFileRead fine;
    fine.kind = Kind::Read;
    return fine;
}

BoundedFileRead ReadBoundedFile(const std::string& path, size_t maxBytes) {
    if (BoundedFileRead look = LookAtBoundedFile(path, maxBytes); look.kind != Kind::Read)
        return look;
    struct stat link {};
    // The look above does not hand back whether path is a link, which decides realPath at the end.
    if (::lstat(path.c_str(), &link) != 0) return Answer(Kind::Unreadable, std::strerror(errno));

    // Non-blocking, in case a pipe took the file's place since the look above.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Answer(Kind::Unreadable, std::strerror(errno));
    BoundedFileRead read;
    read.kind = Kind::Read;
    struct stat opened {};
    // The descriptor stays on one file whatever happens to the path, so this check holds for the
    // bytes read below. When it fails, kind is no longer Read and the loop is skipped.
    if (::fstat(fd, &opened) != 0) {
        read = Answer(Kind::Unreadable, std::strerror(errno));
    } else if (!S_ISREG(opened.st_mode)) {
        read = Answer(Kind::NotARegularFile, "it is " + KindOf(opened.st_mode));
    }
    char buffer[65536];
    while (read.kind == Kind::Read) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            read = Answer(Kind::Unreadable, std::strerror(errno));
        } else if (read.text.size() + size_t(got) > maxBytes) {
            // Counted before appending, as the file may have grown since the look: with a bound of
            // 100, 90 bytes held and 20 more arriving end here, while exactly 100 pass. The new
            // answer also drops the text gathered so far.
            read = Answer(Kind::TooBig, TooBig(maxBytes));
        } else {
            read.text.append(buffer, size_t(got));
        }
    }
    ::close(fd);
    if (read.kind != Kind::Read) return read;
    if (S_ISLNK(link.st_mode)) {
        char real[PATH_MAX];
        if (!::realpath(path.c_str(), real)) return Answer(Kind::Unreadable, std::strerror(errno));
        read.realPath = real;
    } else {
        read.realPath = path;
    }
    return read;
}

std::string NotAFileAt(const std::string& path) {
    struct stat entry {};
    // A link to a regular file answers "a link" here, though ReadBoundedFile reads through it.
    if (::lstat(path.c_str(), &entry) != 0 || S_ISREG(entry.st_mode)) return "";
    return KindOf(entry.st_mode);
}

}  // namespace lava
