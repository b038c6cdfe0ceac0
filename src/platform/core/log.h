// The game's log: information, warning and error lines, UTF-8, to a file in the data folder and to
// stderr. The terminal is kept for what needs a person's eye: it gets warnings and errors only,
// unless the program is asked to be verbose.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lava {

enum class LogLevel { Info, Warning, Error };

namespace Log {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
// How many error lines have been logged so far: a step that logged none can tell by the count.
size_t ErrorCount();

inline constexpr size_t kDefaultMaxFileBytes = size_t{1} << 20;

// Lines also go to this file from now on (appended); an empty path stops the file copy. Once the
// file holds maxBytes it is moved to <path>.1 (replacing the one before) and a new one starts, so
// the log never takes more than twice maxBytes and a line.
void SetFile(const std::string& path, size_t maxBytes = kDefaultMaxFileBytes);
// Stops or restarts the stderr copy (quiet tests, headless runs that keep stderr clean).
void SetEchoToStderr(bool echo);
// Information lines reach stderr too (--verbose); they always reach the file.
void SetVerbose(bool verbose);

// Tests read back what was logged since the last call.
struct Line {
    LogLevel level;
    std::string text;
};
void StartCapture();
std::vector<Line> TakeCaptured();

}  // namespace Log
}  // namespace lava
