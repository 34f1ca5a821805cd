// child_peak FILE PROGRAM ARGS...: runs the program, writes its peak resident memory in kilobytes to FILE and exits
// with its status.
//
// The kernel carries a process's resident high-water mark across exec into the rusage of the program it becomes, so
// a program started straight from a benchmark that has grown large reports the benchmark's peak. Started from this
// small process instead, it reports its own.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: child_peak FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) return 127;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 127;
    if (FILE* out = std::fopen(argv[1], "w")) {
        std::fprintf(out, "%ld\n", usage.ru_maxrss);
        std::fclose(out);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
