// Whether what the program printed reached its standard output: a run line lost to a full disk
// or a closed pipe must not end with exit 0, or a script reading it takes nothing for a result.
#pragma once

namespace lava {

// Flushes standard output; false, once said on standard error, when anything printed was lost.
bool OutputWritten();

}  // namespace lava
