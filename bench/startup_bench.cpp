// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up beside two floors, like for like: the time from
// starting the process to the first paint of its first window, and the peak
// memory (max RSS) of the whole run to the same end point. The floors are a
// bare Qt window (the toolkit's own start) and a text window that draws the
// main menu's texts in the same faces (what drawing that text costs any Qt
// program). The program runs until its main menu stands; each floor, started
// right after it, stays up for the same wall time. All end at once there (no
// teardown). Each is started many times, the three interleaved, and medians
// are printed with the ratios, for two font sets in turn: a private
// fontconfig file that lists only the faces of the package's font
// dependencies, and the machine's own fonts (FONTCONFIG_FILE as given). The
// program's hand-over from the splash to the main menu's first paint is
// printed for each. The platform is whatever QT_QPA_PLATFORM and DISPLAY
// say; scripts/bench.sh runs it offscreen and under Xvfb.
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
#include <filesystem>
#include <fstream>
#include <set>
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
    double handOverToMainMenuPaintMs = -1; // the program's only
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
    const long long handedOver = valueOf(output, "hand-over");
    const long long mainMenuPainted = valueOf(output, "main-menu-first-paint");
    if (painted < 0 || objects < 0)
        return false;
    if (handedOver >= 0 && mainMenuPainted >= 0)
        run.handOverToMainMenuPaintMs = static_cast<double>(mainMenuPainted - handedOver) / 1e6;
    run.firstPaintMs = static_cast<double>(painted - started) / 1e6;
    run.endMs = static_cast<double>((stands < 0 ? ended : stands) - started) / 1e6;
    run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.sharedObjects = static_cast<double>(objects);
    return true;
}

std::vector<double> sortedValues(const std::vector<Run> &runs, double Run::*figure)
{
    std::vector<double> values;
    for (const Run &run : runs)
        values.push_back(run.*figure);
    std::sort(values.begin(), values.end());
    return values;
}

double median(const std::vector<Run> &runs, double Run::*figure)
{
    const std::vector<double> values = sortedValues(runs, figure);
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value that a quarter of the runs are at or under: on a busy machine,
// closer to what the process itself takes than the median, which other
// processes' time slices push up.
double lowerQuartile(const std::vector<Run> &runs, double Run::*figure)
{
    return sortedValues(runs, figure)[(runs.size() - 1) / 4];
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

// The folders that hold the font files of these Debian packages.
std::set<std::string> fontFolders(const std::string &packages)
{
    std::set<std::string> folders;
    FILE *files = popen(("dpkg -L " + packages + " 2>/dev/null").c_str(), "r");
    if (!files)
        return folders;
    char line[4096];
    while (std::fgets(line, sizeof line, files)) {
        const std::filesystem::path file(std::string(line, std::strcspn(line, "\n")));
        const std::string extension = file.extension().string();
        if (extension == ".ttf" || extension == ".otf")
            folders.insert(file.parent_path().string());
    }
    pclose(files);
    return folders;
}

// A fontconfig file that lists only these folders, with the machine's own
// rules (aliases, hinting) and its font caches.
bool writeFontConfig(const std::filesystem::path &file, const std::set<std::string> &folders)
{
    std::ofstream out(file);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
    for (const std::string &folder : folders)
        out << "  <dir>" << folder << "</dir>\n";
    out << "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
        << "  <cachedir>/var/cache/fontconfig</cachedir>\n"
        << "  <cachedir>" << (file.parent_path() / "cache").string() << "</cachedir>\n</fontconfig>\n";
    return static_cast<bool>(out);
}

struct FontSet
{
    std::string label;
    std::string configFile; // empty: FONTCONFIG_FILE as the benchmark was given it
};

void useFontSet(const FontSet &fonts, const char *givenConfig)
{
    const char *config = fonts.configFile.empty() ? givenConfig : fonts.configFile.c_str();
    if (config)
        setenv("FONTCONFIG_FILE", config, 1);
    else
        unsetenv("FONTCONFIG_FILE");
}

void printSeries(const Series &series)
{
    std::printf("%-30s %13.1f ms %11.1f MB %11.0f ms %16.0f\n", series.label, median(series.runs, &Run::firstPaintMs),
                median(series.runs, &Run::maxRssMb), median(series.runs, &Run::endMs),
                median(series.runs, &Run::sharedObjects));
}

void printRatios(const char *label, const Series &program, const Series &floor)
{
    std::printf("%-30s %16.2f %14.2f\n", label,
                median(program.runs, &Run::firstPaintMs) / median(floor.runs, &Run::firstPaintMs),
                median(program.runs, &Run::maxRssMb) / median(floor.runs, &Run::maxRssMb));
}

void printFastQuarter(const Series &bare, const Series &text, const Series &program)
{
    const double programMs = lowerQuartile(program.runs, &Run::firstPaintMs);
    std::printf("first paint, fastest quarter of the runs: bare %.1f ms, text window %.1f ms, program %.1f ms "
                "(program / bare %.2f, program / text window %.2f)\n",
                lowerQuartile(bare.runs, &Run::firstPaintMs), lowerQuartile(text.runs, &Run::firstPaintMs),
                programMs, programMs / lowerQuartile(bare.runs, &Run::firstPaintMs),
                programMs / lowerQuartile(text.runs, &Run::firstPaintMs));
}

void printHandOver(const Series &program)
{
    std::vector<double> delays;
    for (const Run &run : program.runs)
        if (run.handOverToMainMenuPaintMs >= 0)
            delays.push_back(run.handOverToMainMenuPaintMs);
    if (delays.empty()) {
        std::printf("hand-over to the main menu's first paint: not seen\n");
        return;
    }
    std::sort(delays.begin(), delays.end());
    std::printf("hand-over to the main menu's first paint: median %.1f ms, max %.1f ms (%zu runs; a frame at 60 Hz "
                "is 16.7 ms)\n",
                delays[delays.size() / 2], delays.back(), delays.size());
}

// Runs the program and, after each run, each floor for the same wall time.
bool runSeries(int runs, Series &program, std::vector<Series *> floors)
{
    for (int i = 0; i < runs; ++i) {
        Run shown;
        if (!runOnce(program.path, {}, startup_clock::now(), shown)) {
            std::fprintf(stderr, "%s did not run to its end\n", program.path);
            return false;
        }
        program.runs.push_back(shown);
        for (Series *floor : floors) {
            Run floorRun;
            const long long started = startup_clock::now();
            const long long endAt = started + static_cast<long long>(shown.endMs * 1e6);
            if (!runOnce(floor->path, {std::to_string(endAt)}, started, floorRun)) {
                std::fprintf(stderr, "%s did not run to its end\n", floor->path);
                return false;
            }
            floor->runs.push_back(floorRun);
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *given = std::getenv("FONTCONFIG_FILE");
    const std::string givenConfig = given ? given : "";

    char folderTemplate[] = "/tmp/startup-bench-XXXXXX";
    if (!mkdtemp(folderTemplate)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path privateFolder(folderTemplate);
    const std::set<std::string> packageFolders = fontFolders(BENCH_FONT_PACKAGES);
    if (packageFolders.empty() || !writeFontConfig(privateFolder / "fonts.conf", packageFolders)) {
        std::fprintf(stderr, "no font files found for %s\n", BENCH_FONT_PACKAGES);
        return 1;
    }
    const std::vector<FontSet> fontSets{
        {"the package's font dependencies only (private fontconfig file)", (privateFolder / "fonts.conf").string()},
        {given ? "the machine's fonts (FONTCONFIG_FILE " + givenConfig + ")" : "the machine's fonts", {}},
    };

    std::printf("platform: %s, %d runs each, interleaved\n", platform ? platform : "(default)", runs);
    bool ran = true;
    for (const FontSet &fonts : fontSets) {
        useFontSet(fonts, given ? givenConfig.c_str() : nullptr);
        // Also builds fontconfig's cache for the set, before any run.
        std::printf("\nfonts: %s: fontconfig sees %d fonts\n", fonts.label.c_str(), fontCount());
        Series program{"the program", PROGRAM_START_PATH, {}};
        Series bare{"bare Qt window", BARE_WINDOW_PATH, {}};
        Series text{"text window (main menu's texts)", TEXT_WINDOW_PATH, {}};
        if (!runSeries(runs, program, {&bare, &text})) {
            ran = false;
            break;
        }
        std::printf("%-30s %16s %14s %14s %16s\n", "", "to first paint", "peak memory", "to the end", "shared objects");
        for (const Series *series : {&bare, &text, &program})
            printSeries(*series);
        printRatios("ratio (program / bare)", program, bare);
        printRatios("ratio (program / text window)", program, text);
        printFastQuarter(bare, text, program);
        printHandOver(program);
        std::fflush(stdout);
    }
    std::printf("(peak memory: every run to the program's standing main menu, ended at once there)\n");
    std::filesystem::remove_all(privateFolder);
    return ran ? 0 : 1;
}
