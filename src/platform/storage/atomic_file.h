// Replacing a file so that a crash or a power cut at any moment leaves the old or the new contents,
// never a mix: nothing is overwritten in place.
#pragma once

#include <string>
#include <string_view>

namespace lava {

// Writes `text` to a temporary file of its own in the same folder (`<path>.tmp.<pid>.<n>`), syncs
// it, renames it over `path` and syncs the folder. Whatever is at `path` and is not a regular file
// (a folder, a device, a link) is never replaced. On failure answers false with the reason in
// `error`, and the file at `path` is untouched, except when only the last step, the folder sync,
// failed: the new file is then in place but may not outlive a power cut.
bool ReplaceFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Removes the temporary files a killed writer of `path` left behind (regular files only, and none
// whose writer still runs); answers how many went. Called before this process writes `path`.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace lava
