// Running the game's own binary from a test: its stdout, its exit status, and scratch folders
// for the data it keeps.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/read_file.h"

namespace lava::test {

// Started at once, so several programs can run side by side; Finish waits and reads.
struct Program {
    FILE* pipe = nullptr;
    std::string out;
    int exitCode = -1;

    explicit Program(const std::string& command) : pipe(popen(command.c_str(), "r")) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { Finish(); }

    void Finish() {
        if (!pipe) return;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        const int status = pclose(pipe);
        pipe = nullptr;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// An empty folder of this test process's own; the caller removes it.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("lava-leap-test-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace lava::test
