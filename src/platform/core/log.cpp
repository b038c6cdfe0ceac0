#include "platform/core/log.h"

#include <cstdio>

namespace lava::Log {

namespace {
struct State {
    std::FILE* file = nullptr;
    bool echo = true;
    bool capturing = false;
    std::vector<Line> captured;
    ~State() {
        if (file) std::fclose(file);
    }
};
State& S() {
    static State s;
    return s;
}

void Write(LogLevel level, std::string_view line) {
    State& s = S();
    const char* prefix = level == LogLevel::Info ? "[info] " : "[error] ";
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", prefix, int(line.size()), line.data());
    if (s.file) {
        std::fprintf(s.file, "%s%.*s\n", prefix, int(line.size()), line.data());
        std::fflush(s.file);
    }
    if (s.capturing) s.captured.push_back({level, std::string(line)});
}
}  // namespace

void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void SetFile(const std::string& path) {
    State& s = S();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
    if (!path.empty() && !s.file) Error("cannot open the log file " + path);
}

void SetEchoToStderr(bool echo) {
    S().echo = echo;
}

void StartCapture() {
    S().capturing = true;
    S().captured.clear();
}

std::vector<Line> TakeCaptured() {
    std::vector<Line> out;
    out.swap(S().captured);
    return out;
}

}  // namespace lava::Log
