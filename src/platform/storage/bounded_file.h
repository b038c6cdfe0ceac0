// Reading a file as the player's disk may hold it: missing, unreadable, a link, something that is
// no file at all (a pipe, a folder, a device), or far too big. Never blocks and never reads without
// a bound: the kind and the size are looked at before the first byte is read. Every file the game
// reads from its data folder and its content goes through here.
#pragma once

#include <cstddef>
#include <string>

namespace lava {

struct BoundedFileRead {
    enum class Kind {
        Missing,          // nothing there: a fresh start
        Read,             // `text` holds the whole file
        Unreadable,       // there but could not be read (I/O error, permissions, a dangling link)
        NotARegularFile,  // a folder, a pipe, a device or a socket, itself or behind a link
        TooBig,           // holds more than the bound
    };
    Kind kind = Kind::Missing;
    std::string text;
    std::string why;  // for every kind but Missing and Read
    // Where the file's contents live: the link's target when `path` is a link to a regular file.
    std::string realPath;
};

BoundedFileRead ReadBoundedFile(const std::string& path, size_t maxBytes);
// The same look at the kind and the size, without reading: Kind::Read (with no text) for a regular
// file within the bound, which a reader that opens the file itself (a sound decoder) may then take.
BoundedFileRead LookAtBoundedFile(const std::string& path, size_t maxBytes);

// Empty when nothing is at `path` or a regular file is; else what is there, as "a folder", "a
// pipe", "a device", "a socket" or "a link" (never followed): what a writer must not replace.
std::string NotAFileAt(const std::string& path);

}  // namespace lava
