// The program's start-up beside a bare Qt program: the time from starting the
// process to the first paint of its first window, and the peak memory (max
// RSS) of the whole run, the program's run going on until its main menu
// stands. Each is started many times, the two interleaved; medians are
// printed with the ratios. The platform is whatever QT_QPA_PLATFORM and
// DISPLAY say; scripts/bench.sh runs it offscreen and under Xvfb.
//
//   startup_bench [RUNS]

#include "startup_clock.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double firstPaintMs = 0;
    double maxRssMb = 0;
};

struct Series
{
    const char *label;
    const char *path;
    std::vector<double> firstPaintMs;
    std::vector<double> maxRssMb;
};

// Starts the program with its output on a pipe; reads its "first-paint NS"
// line and waits for it to end.
bool runOnce(const char *path, Run &run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char *argv[] = {const_cast<char *>(path), nullptr};
    const long long started = startup_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const size_t at = output.find("first-paint ");
    if (at == std::string::npos)
        return false;
    const long long painted = std::atoll(output.c_str() + at + std::strlen("first-paint "));
    run.firstPaintMs = static_cast<double>(painted - started) / 1e6;
    run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Series bare{"bare Qt window", BARE_WINDOW_PATH, {}, {}};
    Series program{"the program", PROGRAM_START_PATH, {}, {}};
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, %d runs each, interleaved\n", platform ? platform : "(default)", runs);
    for (int i = 0; i < runs; ++i) {
        for (Series *series : {&bare, &program}) {
            Run run;
            if (!runOnce(series->path, run)) {
                std::fprintf(stderr, "%s did not run to its end\n", series->path);
                return 1;
            }
            series->firstPaintMs.push_back(run.firstPaintMs);
            series->maxRssMb.push_back(run.maxRssMb);
        }
    }
    std::printf("%-34s %18s %14s\n", "", "to first paint", "peak memory");
    for (const Series *series : {&bare, &program})
        std::printf("%-34s %15.1f ms %11.1f MB\n", series->label, median(series->firstPaintMs),
                    median(series->maxRssMb));
    std::printf("%-34s %18.2f %14.2f\n", "ratio (program / bare)",
                median(program.firstPaintMs) / median(bare.firstPaintMs),
                median(program.maxRssMb) / median(bare.maxRssMb));
    std::printf("(the program's memory is that of a run until its main menu stands)\n");
    return 0;
}
