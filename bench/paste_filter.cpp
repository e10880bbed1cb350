// SPDX-License-Identifier: GPL-3.0-or-later
// A long paste of letters into the previous hours, taken back by the input
// filter: for each size, the time from Ctrl+V to the settled field (the text
// no longer changing from one turn of the event loop to the next). The cost
// per letter stays flat when the filter is linear in the paste. Not a test:
// run by scripts/bench.sh.
//
//   paste_filter [LETTERS...]     (default 1000 10000 100000)

#include "sheet_fixture.h"

#include "runtime/fonts.h"
#include "runtime/system_colours.h"
#include "sheet/sheet_profile.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A field that has not settled by then is reported as such.
constexpr qint64 GiveUpAfterMs = 120000;

struct Settling
{
    double milliseconds = 0;
    QString text;
    bool settled = false;
};

Settling pasteAndSettle(QLineEdit *field, const QString &pasted)
{
    sheettest::click(field); // empties it, as a student's click does
    QApplication::clipboard()->setText(pasted);
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QString before = field->text();
    int unchangedTurns = 0;
    while (unchangedTurns < 2 && clock.elapsed() < GiveUpAfterMs) {
        QCoreApplication::processEvents();
        const QString now = field->text();
        unchangedTurns = now == before ? unchangedTurns + 1 : 0;
        before = now;
    }
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6, field->text(), unchangedTurns >= 2};
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::max(1, std::atoi(argv[i])));
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    runtime::installFontSubstitutions();
    runtime::installClassicPalette();
    const auto sheet = sheettest::openSheet(sheet::SheetKind::FourPoint);
    auto *field = sheettest::child<QLineEdit>(sheet.get(), "Text20");
    pasteAndSettle(field, QStringLiteral("abc")); // the first paste loads what later ones use

    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s; letters pasted into an empty Text20\n", platform ? platform : "(default)");
    for (const int letters : sizes) {
        const Settling run = pasteAndSettle(field, QString(letters, u'a'));
        if (!run.settled) {
            std::printf("%7d letters: not settled after %.0f ms (%lld letters left)\n", letters,
                        run.milliseconds, static_cast<long long>(run.text.size()));
            continue;
        }
        std::printf("%7d letters: %9.2f ms to the settled field (%6.1f ns per letter), left \"%s\"\n", letters,
                    run.milliseconds, run.milliseconds * 1e6 / letters, qPrintable(run.text));
        std::fflush(stdout);
    }
    return 0;
}
