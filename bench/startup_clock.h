// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The moments that the start-up benchmark reads from its children: one line
// "NAME NANOSECONDS" on standard output, on the monotonic clock that the
// parent also reads just before it starts the child. At its end point a child
// tells how many shared objects it has loaded and ends at once, the way the
// program's Exit does, so that no teardown counts in its peak memory.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace startup_clock {

inline long long now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

inline void report(const char *name)
{
    std::printf("%s %lld\n", name, now());
    std::fflush(stdout);
}

// The shared objects mapped into this process.
inline size_t sharedObjectCount()
{
    std::set<std::string> objects;
    if (FILE *maps = std::fopen("/proc/self/maps", "r")) {
        char line[4096];
        while (std::fgets(line, sizeof line, maps)) {
            const std::string text(line);
            const size_t path = text.find('/');
            if (path != std::string::npos && text.find(".so", path) != std::string::npos)
                objects.insert(text.substr(path));
        }
        std::fclose(maps);
    }
    return objects.size();
}

[[noreturn]] inline void endHere()
{
    std::printf("shared-objects %zu\n", sharedObjectCount());
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace startup_clock
