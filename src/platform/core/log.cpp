#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace lava::Log {

namespace {
struct State {
    std::FILE* file = nullptr;
    std::string path;
    size_t maxBytes = kDefaultMaxFileBytes;
    size_t fileBytes = 0;
    bool echo = true;
    bool verbose = false;
    bool capturing = false;
    std::vector<Line> captured;
    size_t errors = 0;
    ~State() {
        if (file) std::fclose(file);
    }
};
// Built on first use, so even code that runs before main can log.
State& S() {
    static State s;
    return s;
}

// The log never takes the disk from the saves: past its bound the file becomes <path>.1,
// replacing the one before, and a new file starts.
void OpenFile(State& s) {
    std::error_code error;
    const auto size = std::filesystem::file_size(s.path, error);
    s.fileBytes = error ? 0 : size_t(size);
    if (s.fileBytes >= s.maxBytes) {
        std::filesystem::rename(s.path, s.path + ".1", error);
        // One that cannot be moved aside grows by another bound before the next try.
        s.fileBytes = 0;
    }
    // Never blocks on a pipe, and writes only to a regular file: a device or a pipe in the log's
    // place is no log, and a folder cannot be one.
    const int fd =
        ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return;
    }
    s.file = ::fdopen(fd, "a");
    if (!s.file) ::close(fd);
}

void Write(LogLevel level, std::string_view line) {
    State& s = S();
    const char* prefix = level == LogLevel::Info      ? "[info] "
                         : level == LogLevel::Warning ? "[warning] "
                                                      : "[error] ";
    if (s.echo && (s.verbose || level != LogLevel::Info))
        std::fprintf(stderr, "%s%.*s\n", prefix, int(line.size()), line.data());
    if (s.file) {
        // The precision bounds the read, because a string_view need not end in a null.
        const int written = std::fprintf(s.file, "%s%.*s\n", prefix, int(line.size()), line.data());
        std::fflush(s.file);
        if (written > 0) s.fileBytes += size_t(written);
        // Checked after the write, so a line is never split: with a bound of 100, a file at 95
        // takes 10 more bytes and is then moved aside at 105.
        if (s.fileBytes >= s.maxBytes) {
            std::fclose(s.file);
            OpenFile(s);
        }
    }
    // Capture ignores the echo and verbose settings.
    if (s.capturing) s.captured.push_back({level, std::string(line)});
}
}  // namespace

void Info(std::string_view line) {
    Write(LogLevel::Info, line);
}
void Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    ++S().errors;
    Write(LogLevel::Error, line);
}
size_t ErrorCount() {
    return S().errors;
}

void SetFile(const std::string& path, size_t maxBytes) {
    State& s = S();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path = path;
    s.maxBytes = maxBytes;
    if (path.empty()) return;
    OpenFile(s);
    if (!s.file)
        Error("cannot open the log file " + path + ": it is no regular file or cannot be written");
}

void SetEchoToStderr(bool echo) {
    S().echo = echo;
}

void SetVerbose(bool verbose) {
    S().verbose = verbose;
}

void StartCapture() {
    S().capturing = true;
    S().captured.clear();
}

// The swap empties the list but capturing goes on.
std::vector<Line> TakeCaptured() {
    std::vector<Line> out;
    out.swap(S().captured);
    return out;
}

}  // namespace lava::Log
