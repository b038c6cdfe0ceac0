// The error lines logged since the capture began (Log::StartCapture), in their order; other
// levels are dropped and the capture is emptied.
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace lava::test {

inline std::vector<std::string> TakeCapturedErrors() {
    std::vector<std::string> errors;
    for (const Log::Line& line : Log::TakeCaptured())
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    return errors;
}

}  // namespace lava::test
