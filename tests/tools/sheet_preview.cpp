// Shows one grade sheet, fresh or filled in and calculated, and saves a
// picture of the whole screen once the window stands. For looking at the
// sheets under a virtual display; not part of the program.
//
//   sheet_preview gpa|GPA2 OUT.png [--calculated]

#include "runtime/fonts.h"
#include "sheet/sheet_profile.h"
#include "sheet/sheet_window.h"
#include "sheet_fixture.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || (args[1] != u"gpa" && args[1] != u"GPA2")) {
        std::fputs("usage: sheet_preview gpa|GPA2 OUT.png [--calculated]\n", stderr);
        return 2;
    }
    runtime::installFontSubstitutions();
    const auto kind = args[1] == u"gpa" ? sheet::SheetKind::FourPoint : sheet::SheetKind::FivePoint;
    sheet::SheetWindow *window = sheet::showSheet(kind);
    if (args.contains(QStringLiteral("--calculated")))
        sheettest::fillWorkedSheet(*window);

    const QString out = args[2];
    // Time for the window manager to frame and activate the window.
    QTimer::singleShot(1500, &app, [out] {
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(out);
        QCoreApplication::exit(saved ? 0 : 1);
    });
    return app.exec();
}
