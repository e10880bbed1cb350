#pragma once

// The moments that the start-up benchmark reads from its children: one line
// "NAME NANOSECONDS" on standard output, on the monotonic clock that the
// parent also reads just before it starts the child.

#include <cstdio>
#include <ctime>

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

} // namespace startup_clock
