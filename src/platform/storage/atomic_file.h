// Replacing a file so that a crash or a power cut at any moment leaves the old or the new contents,
// never a mix: nothing is overwritten in place.
#pragma once

#include <string>
#include <string_view>

namespace lava {

// Writes `text` to `<path>.tmp` in the same folder, syncs it, renames it over `path` and syncs the
// folder. On failure answers false with the reason in `error`, and the file at `path` is untouched,
// except when only the last step, the folder sync, failed: the new file is then in place but may
// not outlive a power cut.
bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string& error);

}  // namespace lava
