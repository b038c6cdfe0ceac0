/* Runs a command and prints one figure of what it used, read from the kernel once it has ended:
 * the processor time it and its threads took, user and system together, to the microsecond (the
 * shell's own timers count in hundredths of a second, too coarse for a run that takes a few of
 * them), or the peak resident memory it reached, in kilobytes.
 *   run_usage cpu|peak COMMAND [ARGUMENT...] */
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    const int cpu = argc >= 3 && strcmp(argv[1], "cpu") == 0;
    if (argc < 3 || (!cpu && strcmp(argv[1], "peak") != 0)) {
        fprintf(stderr, "usage: run_usage cpu|peak COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) < 0) {
        perror("wait4");
        return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "%s did not end well\n", argv[2]);
        return 1;
    }
    if (cpu)
        printf("%.6f\n", (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    else
        printf("%ld\n", usage.ru_maxrss);
    return 0;
}
