// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one window of the program, a sheet fresh or filled in and calculated,
// and saves a picture of it with its frame once it stands. For looking at the
// windows under a virtual display, at any scale; not part of the program.
// On Wayland, where a client cannot read the screen, the picture is the
// whole output as weston's screenshooter takes it (weston run with --debug).
//
//   window_preview splash|main|about|gpa|GPA2 OUT.png [--calculated]

#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "runtime/system_colours.h"
#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/splash_window.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"
#include "sheet_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QWidget *showWindow(const QString &name, bool calculated)
{
    if (name == u"splash")
        return runtime::Forms::show<shell::SplashWindow>();
    if (name == u"main")
        return runtime::Forms::show<shell::MainMenu>();
    if (name == u"about")
        return runtime::Forms::show<shell::AboutWindow>();
    if (name != u"gpa" && name != u"GPA2")
        return nullptr;
    sheet::SheetWindow *window =
        sheet::showSheet(name == u"gpa" ? sheet::SheetKind::FourPoint : sheet::SheetKind::FivePoint);
    if (calculated)
        sheettest::fillWorkedSheet(*window);
    return window;
}

bool saveWindowPicture(QWidget *window, const QString &out)
{
    const QRect frame = window->frameGeometry();
    const QPixmap picture = window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return picture.save(out);
}

bool saveOutputPicture(const QString &out)
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        return false;
    const QStringList pictures = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    QFile::remove(out);
    return pictures.size() == 1 && QFile::copy(folder.filePath(pictures.front()), out);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    runtime::installFontSubstitutions();
    runtime::installClassicPalette();
    QWidget *window = args.size() >= 3 ? showWindow(args[1], args.contains(QStringLiteral("--calculated"))) : nullptr;
    if (!window) {
        std::fputs("usage: window_preview splash|main|about|gpa|GPA2 OUT.png [--calculated]\n", stderr);
        return 2;
    }
    const QString out = args[2];
    // Time for the window manager to frame and activate the window; the
    // splash is taken before it hands over to the main menu.
    const int wait = args[1] == u"splash" ? shell::SplashWindow::HandOverDelayMs / 2 : 1500;
    QTimer::singleShot(wait, &app, [out, window] {
        const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
        QCoreApplication::exit((wayland ? saveOutputPicture(out) : saveWindowPicture(window, out)) ? 0 : 1);
    });
    return app.exec();
}
