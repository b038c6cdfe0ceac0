/*
 * Starts the running executable a second time, with the recording's path and the language as
 * arguments, and returns while that process runs on.
 */
#include "app/replay_in_window.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>

#include "platform/core/log.h"

extern char** environ;

namespace lava {

void ReplayInWindow(const std::string& recording, const std::string& lang) {
    // Nobody waits for the replays: the system reaps them as they end.
    std::signal(SIGCHLD, SIG_IGN);
    std::string program = "/proc/self/exe";
    std::string option = "--replay";
    std::string file = recording;
    std::string langOption = "--lang=" + lang;
    char* argv[] = {program.data(), option.data(), file.data(), langOption.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, so strerror takes the return
    // value.
    if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ))
        Log::Error("the replay could not start: " + std::string(std::strerror(error)));
}

}  // namespace lava
