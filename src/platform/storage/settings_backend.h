// Where the settings store keeps its one JSON text, one backend per platform behind one face:
//   - desktop (settings_backend_desktop.cpp): the file itself, replaced atomically on a
//     background thread (see AsyncFileWriter);
//   - browser (settings_backend_web.cpp): the page's local storage, the text stored under the
//     file's path, written at once (the page has no thread to spare).
// A backend keeps exactly the text the store hands it, so a profile reads the same everywhere.
// What the store decides (what to keep aside, when not to save) is the store's, on every platform.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/storage/bounded_file.h"

namespace lava {

class SettingsBackend {
  public:
    virtual ~SettingsBackend() = default;

    // What is stored at `path`, read whole but never past `maxBytes`.
    virtual BoundedFileRead Read(const std::string& path, size_t maxBytes) = 0;
    // Whether anything at all is stored at `path`, a link to nothing included.
    virtual bool Exists(const std::string& path) = 0;
    // Moves what is stored at `from` to `to`; false with the reason in `why`.
    virtual bool Move(const std::string& from, const std::string& to, std::string& why) = 0;

    // From now on Write keeps its text at `path`.
    virtual void StartSaving(const std::string& path) = 0;
    // Replaces the stored text; failures are logged once, and once more when saving works again.
    virtual void Write(std::string text) = 0;
    // Waits until every text handed over so far is stored; true when the last one is.
    virtual bool Flush() = 0;
};

std::unique_ptr<SettingsBackend> MakeSettingsBackend();

}  // namespace lava
