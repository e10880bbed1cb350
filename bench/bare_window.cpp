// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor that the program's start-up is measured against: a
// bare Qt program that shows one empty window of the splash's size. It prints
// the moment of its first paint (CLOCK_MONOTONIC, ns) and ends at once, or,
// given a moment on that clock, stays until then.
//
//   startup_bare_window [END_NANOSECONDS]

#include "floor_window.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>

int main(int argc, char **argv)
{
    const long long endAt = argc > 1 ? std::atoll(argv[1]) : 0;
    startup_clock::report("main");
    QApplication app(argc, argv);
    startup_clock::report("app");
    QWidget window;
    window.resize(477, 353);
    floor_window::EndAfterFirstPaint ender(endAt);
    window.installEventFilter(&ender);
    window.show();
    return app.exec();
}
