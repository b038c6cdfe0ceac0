// Reading settings.json as the player's disk may hold it: missing, unreadable, a link, something
// that is no file at all, or far too big. Never blocks and never reads without a bound.
#pragma once

#include <cstddef>
#include <string>

namespace lava::storage_detail {

struct SettingsFileRead {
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

SettingsFileRead ReadSettingsFile(const std::string& path, size_t maxBytes);

}  // namespace lava::storage_detail
