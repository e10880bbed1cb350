// SPDX-License-Identifier: GPL-3.0-or-later
// Memory over a long session: cycles of what a student does, each one
// opening a sheet, filling it in, calculating, opening the about window,
// printing with no printer (the colours swapped and brought back, as the print
// timer does) and closing both windows. Prints the resident memory at the
// start, the middle and the end; a session that keeps memory flat ends close
// to its middle figure. Not a test: run by scripts/bench.sh.
//
//   cycle_memory [CYCLES]

#include "sheet_fixture.h"

#include "runtime/fonts.h"
#include "runtime/images.h"
#include "runtime/printing.h"
#include "runtime/system_colours.h"
#include "shell/about_window.h"
#include "sheet/sheet_commands.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

double residentMb()
{
    long pages = 0;
    long resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void letWindowsGo()
{
    // The closed windows are deleted by deferred deletes.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void oneCycle(int cycle)
{
    const auto kind = cycle % 2 ? sheet::SheetKind::FivePoint : sheet::SheetKind::FourPoint;
    sheet::SheetWindow *window = sheet::showSheet(kind);
    QCoreApplication::processEvents();
    sheettest::fillWorkedSheet(*window);
    window->findChild<QAction *>(QStringLiteral("about"))->trigger();
    QCoreApplication::processEvents();
    window->findChild<QAction *>(QStringLiteral("print"))->trigger();
    runtime::waitForPrints(std::chrono::seconds(10));
    // The print timer's tick, without its second of waiting.
    sheet::restoreColoursAfterPrint(*window);
    QCoreApplication::processEvents();
    for (QWidget *shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible())
            shown->close();
    }
    letWindowsGo();
}

} // namespace

int main(int argc, char **argv)
{
    const int cycles = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
    // No printer: a CUPS server socket that does not exist, and no lpoptions.
    QTemporaryDir home;
    setenv("CUPS_SERVER", qPrintable(QDir(home.path()).filePath(QStringLiteral("no-server.sock"))), 1);
    setenv("HOME", qPrintable(home.path()), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    // A plain application: closing the last window must not end the run.
    // Set up as the program's start-up sets up its later windows.
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    runtime::installFontSubstitutions();
    runtime::installClassicPalette();
    runtime::preloadStyleImages();
    sheet::setAboutCommand(&shell::showAboutWindow);

    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, %d cycles\n", platform ? platform : "(default)", cycles);
    oneCycle(0); // the first one loads what every later one uses
    const double start = residentMb();
    double middle = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        oneCycle(cycle);
        if (cycle == cycles / 2)
            middle = residentMb();
    }
    const double end = residentMb();
    std::printf("resident memory: start %.1f MB, middle %.1f MB, end %.1f MB\n", start, middle, end);
    std::printf("end / middle: %.3f (%+.1f KB per cycle over the second half)\n", end / middle,
                (end - middle) * 1024.0 / (cycles - cycles / 2));
    return 0;
}
