/*
 * Forks and executes a program with its output going to two files in the scratch folder, then
 * waits on a pidfd until it ends or the deadline passes. Everything that allocates memory is
 * prepared before the fork; the child then only makes system calls to fence itself in before the
 * exec. The parent kills the child's process group, reaps the child and reads the files back.
 */
#include "server/child_process.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fstream>
#include <iterator>

namespace lava::server {
namespace {

#if defined(__x86_64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr uint32_t kAuditArch = AUDIT_ARCH_AARCH64;
#else
#error "the verifier's seccomp filter needs this machine's audit architecture"
#endif

// socket(domain, ...) with any domain but AF_UNIX fails with EACCES; a call of another
// architecture's numbering kills the process, as its numbers would mean other calls.
const std::vector<sock_filter>& NoNetworkFilter() {
    // Jumps count the instructions to skip. The right architecture skips the kill; a call other
    // than socket skips three, landing on the final ALLOW; AF_UNIX skips the EACCES return and
    // lands there too.
    static const std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kAuditArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_socket, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AF_UNIX, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return filter;
}

// The pointers lead into the given strings, which must outlive the result. The null at the end is
// what execve needs to find the end of the list.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

std::string ReadCapped(const std::string& path, size_t cap) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.size() > cap) text.resize(cap);
    return text;
}

// Soft and hard limit are set alike, so an unprivileged child can't raise its own again.
void Limit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    setrlimit(resource, &limit);
}

// In the child between fork and exec: system calls only, as the parent has other threads.
[[noreturn]] void BecomeChild(const char* dir, int in, int out, int err, const ChildLimits& limits,
                              char* const* argv, char* const* envp, const sock_fprog& filter) {
    // A group of its own, named by the child's pid, lets the parent kill all its members at once.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (chdir(dir) != 0) _exit(126);
    // Only after the dup2 calls, which put the three files at 0 to 2; every descriptor from 3 up
    // is closed here.
    syscall(SYS_close_range, 3u, ~0u, 0u);
    if (limits.memoryBytes) Limit(RLIMIT_AS, limits.memoryBytes);
    Limit(RLIMIT_CPU, rlim_t(limits.cpuSeconds));
    Limit(RLIMIT_FSIZE, limits.outputBytes);
    Limit(RLIMIT_CORE, 0);
    // Without privileges the kernel accepts a filter only once no_new_privs is set, so the order
    // matters. Both last through the exec.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
        _exit(126);
    execve(argv[0], argv, envp);
    // Reached only when execve failed. The parent sees 127 here, or 126 for a failed setup step,
    // as an exit code with `started` true.
    _exit(127);
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                     const std::string& dir, const ChildLimits& limits) {
    ChildResult result;
    const std::string outPath = dir + "/.out";
    const std::string errPath = dir + "/.err";
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::vector<char*> args = Pointers(argv);
    const std::vector<char*> envp = Pointers(env);
    const std::vector<sock_filter>& filter = NoNetworkFilter();
    const sock_fprog program{static_cast<unsigned short>(filter.size()),
                             const_cast<sock_filter*>(filter.data())};
    // If one of the files could not be opened, nothing is forked and the result says it never
    // started.
    const pid_t pid = in < 0 || out < 0 || err < 0 ? -1 : fork();
    if (pid == 0) BecomeChild(dir.c_str(), in, out, err, limits, args.data(), envp.data(), program);
    for (const int fd : {in, out, err})
        if (fd >= 0) close(fd);
    if (pid < 0) return result;
    result.started = true;

    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    pollfd wait{pidfd, POLLIN, 0};
    const bool ended = pidfd >= 0 && poll(&wait, 1, int(limits.deadline.count())) == 1;
    if (pidfd >= 0) close(pidfd);
    result.timedOut = !ended;
    // Whatever the child started goes with it; until it is waited for, its group's id is not
    // anyone else's.
    kill(-pid, SIGKILL);
    // The child may not have reached setpgid yet, in which case the group kill finds no group;
    // this one reaches it by pid.
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only one of the two applies; the other field keeps its default, -1 for the exit code or 0
    // for the signal.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadCapped(outPath, limits.outputBytes);
    result.err = ReadCapped(errPath, limits.outputBytes);
    return result;
}

}  // namespace lava::server
