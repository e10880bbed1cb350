// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's own ways of reading its start-up pictures save, each
// against Qt reading the same picture itself, in fresh processes (Qt sets up
// its image reader at the first read of a process, which is the read the
// start makes): the 2x splash picture read by runtime::readPpmResource or by
// Qt's PPM reader, and the group box frame of the Fusion style put into the
// pixmap cache beforehand (runtime::preloadStyleImages) or read by QPixmap,
// as the style asks for it, with its format guessed. Not a test: figures for
// docs/benchmarks.md.
//
//   picture_reading [RUNS]   (QT_QPA_PLATFORM says where; offscreen will do)

#include "runtime/images.h"
#include "startup_clock.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

const char *const splash2x = ":/splash@2x.ppm";
const char *const groupBoxFrame = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

struct Way
{
    const char *name;
    const char *label;
    void (*read)();
};

const Way ways[] = {
    {"ppm-own", "2x splash, readPpmResource",
     [] { std::printf("%d\n", runtime::readPpmResource(QString::fromLatin1(splash2x)).width() > 0); }},
    {"ppm-qt", "2x splash, Qt's PPM reader",
     [] { std::printf("%d\n", runtime::readImage(QString::fromLatin1(splash2x), "ppm").width() > 0); }},
    {"frame-preloaded", "group box frame, preloaded",
     [] {
         runtime::preloadStyleImages();
         std::printf("%d\n", !QPixmap(QString::fromLatin1(groupBoxFrame)).isNull());
     }},
    {"frame-qt", "group box frame, QPixmap reads it",
     [] { std::printf("%d\n", !QPixmap(QString::fromLatin1(groupBoxFrame)).isNull()); }},
};

// In a child: the one read, timed from just after the application is made.
int readOnce(int argc, char **argv, const Way &way)
{
    QApplication app(argc, argv); // the style's pictures are Qt Widgets' resources
    const auto start = std::chrono::steady_clock::now();
    way.read();
    const auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n%zu\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(end - start).count()),
                startup_clock::sharedObjectCount());
    std::fflush(stdout);
    std::_Exit(0);
}

struct Reading
{
    double microseconds = -1;
    int sharedObjects = 0;
};

Reading readInChild(const char *program, const Way &way)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(program), {QString::fromLatin1(way.name)});
    if (!child.waitForFinished(30'000))
        return {};
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    if (lines.size() != 3 || lines.first() != "1")
        return {};
    return {lines[1].toDouble(), lines[2].toInt()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    for (const Way &way : ways) {
        if (argc == 2 && std::strcmp(argv[1], way.name) == 0)
            return readOnce(argc, argv, way);
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QCoreApplication app(argc, argv);
    std::vector<std::vector<double>> times(std::size(ways));
    std::vector<int> sharedObjects(std::size(ways));
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < std::size(ways); ++i) {
            const Reading reading = readInChild(argv[0], ways[i]);
            if (reading.microseconds < 0) {
                std::fprintf(stderr, "%s failed\n", ways[i].name);
                return 1;
            }
            times[i].push_back(reading.microseconds);
            sharedObjects[i] = reading.sharedObjects;
        }
    }
    std::printf("%-36s %8s %15s\n", "read (medians of fresh processes)", "ms", "shared objects");
    for (std::size_t i = 0; i < std::size(ways); ++i)
        std::printf("%-36s %8.2f %15d\n", ways[i].label, median(times[i]) / 1000.0, sharedObjects[i]);
    return 0;
}
