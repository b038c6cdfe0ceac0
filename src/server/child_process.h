// Runs a program on untrusted input as a process of its own, fenced in: limits on its memory,
// processor time and file sizes, no network (a seccomp filter refuses every socket but a local
// one), nothing inherited but its arguments, a scratch folder and what the caller puts in its
// environment, and a deadline after which it is killed with everything it started.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace lava::server {

struct ChildLimits {
    std::chrono::milliseconds deadline{60000};  // wall time
    int cpuSeconds = 60;
    size_t memoryBytes = size_t(1) << 30;  // address space; 0: no limit
    size_t outputBytes = 1 << 20;          // each of stdout and stderr
};

struct ChildResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;  // when it exited
    int signal = 0;     // when a signal ended it
    std::string out;
    std::string err;
};

// `argv[0]` is the program's path. Runs in `dir`, whose files ".out" and ".err" take its output.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& dir, const ChildLimits& limits);

}  // namespace lava::server
