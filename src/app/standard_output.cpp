/*
 * Checks the flush and the stream's error flag, as an earlier failed write may leave the flush
 * nothing to report.
 */
#include "app/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lava {

bool OutputWritten() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "lava-leap: the output could not be written%s%s\n", errno ? ": " : "",
                 errno ? std::strerror(errno) : "");
    return false;
}

}  // namespace lava
