// The game's log: information and error lines, UTF-8, to stderr and to a file in the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lava {

enum class LogLevel { Info, Error };

namespace Log {

void Info(std::string_view line);
void Error(std::string_view line);

// Lines also go to this file from now on (appended); an empty path stops the file copy.
void SetFile(const std::string& path);
// Stops or restarts the stderr copy (quiet tests, headless runs that keep stderr clean).
void SetEchoToStderr(bool echo);

// Tests read back what was logged since the last call.
struct Line {
    LogLevel level;
    std::string text;
};
void StartCapture();
std::vector<Line> TakeCaptured();

}  // namespace Log
}  // namespace lava
