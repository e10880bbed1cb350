// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up beside a bare Qt program, like for like: the time
// from starting the process to the first paint of its first window, and the
// peak memory (max RSS) of the whole run to the same end point. The program
// runs until its main menu stands; the bare window, started right after it,
// stays up for the same wall time. Both end at once there (no teardown) and
// see the same fonts. Each is started many times, the two interleaved;
// medians are printed with the ratios. The platform is whatever
// QT_QPA_PLATFORM and DISPLAY say; scripts/bench.sh runs it offscreen and
// under Xvfb.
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
    double endMs = 0; // to the end point: the main menu standing, or the bare window's end
    double maxRssMb = 0;
    double sharedObjects = 0;
};

struct Series
{
    const char *label;
    const char *path;
    std::vector<Run> runs;
};

// A "NAME VALUE" line of the child's output; -1 when it is missing.
long long valueOf(const std::string &output, const std::string &name)
{
    const size_t at = output.find(name + ' ');
    return at == std::string::npos ? -1 : std::atoll(output.c_str() + at + name.size() + 1);
}

// Starts the program with its output on a pipe, reads the moments it tells
// and waits for it to end.
bool runOnce(const char *path, const std::vector<std::string> &arguments, long long started, Run &run)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char *> argv{const_cast<char *>(path)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path, &actions, nullptr, argv.data(), environ);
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
    const long long ended = startup_clock::now();
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    const long long painted = valueOf(output, "first-paint");
    const long long stands = valueOf(output, "main-menu-stands");
    const long long objects = valueOf(output, "shared-objects");
    if (painted < 0 || objects < 0)
        return false;
    run.firstPaintMs = static_cast<double>(painted - started) / 1e6;
    run.endMs = static_cast<double>((stands < 0 ? ended : stands) - started) / 1e6;
    run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.sharedObjects = static_cast<double>(objects);
    return true;
}

double median(const std::vector<Run> &runs, double Run::*figure)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*figure);
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// What fontconfig sees: the faces that `fc-list` lists.
int fontCount()
{
    FILE *list = popen("fc-list 2>/dev/null", "r");
    if (!list)
        return -1;
    int lines = 0;
    for (int c; (c = std::fgetc(list)) != EOF;)
        lines += c == '\n';
    return pclose(list) == 0 ? lines : -1;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Series program{"the program", PROGRAM_START_PATH, {}};
    Series bare{"bare Qt window", BARE_WINDOW_PATH, {}};
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, %d runs each, interleaved; fontconfig sees %d fonts\n",
                platform ? platform : "(default)", runs, fontCount());
    for (int i = 0; i < runs; ++i) {
        Run shown;
        if (!runOnce(program.path, {}, startup_clock::now(), shown)) {
            std::fprintf(stderr, "%s did not run to its end\n", program.path);
            return 1;
        }
        program.runs.push_back(shown);
        // The bare window stays up as long as the program took to its standing main menu.
        Run floor;
        const long long started = startup_clock::now();
        const long long endAt = started + static_cast<long long>(shown.endMs * 1e6);
        if (!runOnce(bare.path, {std::to_string(endAt)}, started, floor)) {
            std::fprintf(stderr, "%s did not run to its end\n", bare.path);
            return 1;
        }
        bare.runs.push_back(floor);
    }
    std::printf("%-24s %16s %14s %14s %16s\n", "", "to first paint", "peak memory", "to the end", "shared objects");
    for (const Series *series : {&bare, &program})
        std::printf("%-24s %13.1f ms %11.1f MB %11.0f ms %16.0f\n", series->label,
                    median(series->runs, &Run::firstPaintMs), median(series->runs, &Run::maxRssMb),
                    median(series->runs, &Run::endMs), median(series->runs, &Run::sharedObjects));
    std::printf("%-24s %16.2f %14.2f\n", "ratio (program / bare)",
                median(program.runs, &Run::firstPaintMs) / median(bare.runs, &Run::firstPaintMs),
                median(program.runs, &Run::maxRssMb) / median(bare.runs, &Run::maxRssMb));
    std::printf("(peak memory: both runs to the program's standing main menu, ended at once there)\n");
    return 0;
}
