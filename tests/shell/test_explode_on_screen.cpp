// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's opening animation on a real desktop, in 20 fresh runs of the
// program's window (explode_probe): every run paints the sizes of the growth
// rule, in order, each standing on the screen for at least one frame of the
// display, and ends at the same client size with both buttons inside the
// window, wholly on the screen. The desktop is the one this test is started
// on (tests/x11/with-display.sh, tests/wayland/with-weston.sh or
// with-mutter.sh); the environment says what it can show:
//
//   EXPLODE_PLACED_FOR_FIRST_SIZE=1  the compositor places a window for its
//                                    first size: the growth's end is shown first
//   EXPLODE_WHERE_UNKNOWN=1          nothing tells where the window stands
//   EXPLODE_INTERRUPTIONS=...        also minimize or maximize the window while
//                                    it grows: "minimize,maximize" (X11) or
//                                    "maximize" (on Wayland a client is told
//                                    nothing of its being minimized)

#include "growth_rule.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTest>

#include <cmath>

using growthrule::parseSize;

namespace {

constexpr int Runs = 20;

struct Step
{
    QSize size;
    // ms on the screen (X11) or frames the compositor showed (Wayland); -1
    // for the last size, which stays.
    int stood = -1;
};

struct Run
{
    QString line;
    bool pacedByFrames = false;
    double refreshRate = 0;
    QList<Step> painted;
    QSize client;
    bool buttonsInside = false;
    QString onScreen;
    bool controlsShown = false;
};

Run runProbe(const QStringList &arguments = {})
{
    QProcess probe;
    probe.start(QStringLiteral(EXPLODE_PROBE), arguments);
    if (!probe.waitForFinished(30000))
        probe.kill();
    Run run;
    run.line = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    static const QRegularExpression pattern(QStringLiteral(
        "^pace=(ms|frames) refresh=(\\d+) painted=(\\S*) client=(\\S+) outer=\\S+ buttons=(\\w+) onscreen=(\\w+) "
        "controls=(\\w+) ms=\\d+$"));
    const QRegularExpressionMatch match = pattern.match(run.line);
    if (!match.hasMatch()) {
        qWarning("explode_probe said: %s", qPrintable(run.line));
        return run;
    }
    run.pacedByFrames = match.captured(1) == u"frames";
    run.refreshRate = match.captured(2).toDouble();
    for (const QString &text : match.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = text.split(QLatin1Char(':'));
        run.painted.append({parseSize(parts[0]), parts.size() == 2 ? parts[1].toInt() : -1});
    }
    run.client = parseSize(match.captured(4));
    run.buttonsInside = match.captured(5) == u"inside";
    run.onScreen = match.captured(6);
    run.controlsShown = match.captured(7) == u"shown";
    return run;
}

bool flag(const char *name)
{
    return qEnvironmentVariableIntValue(name) == 1;
}

QList<QSize> expectedSizes()
{
    QList<QSize> sizes = growthrule::clientSizes();
    if (flag("EXPLODE_PLACED_FOR_FIRST_SIZE"))
        sizes.prepend(sizes.constLast());
    return sizes;
}

// Stood for at least one frame: on X11 a whole refresh period (a ms is
// allowed for the clock's rounding), on Wayland a frame that the compositor
// drew with it.
bool stoodAFrame(const Run &run, const Step &step)
{
    if (run.pacedByFrames)
        return step.stood >= 1;
    return step.stood >= std::floor(1000 / run.refreshRate) - 1;
}

void checkWholeAtTheEnd(const Run &run)
{
    QVERIFY2(run.controlsShown, qPrintable(run.line));
    QVERIFY2(run.buttonsInside, qPrintable(run.line));
    QCOMPARE(run.client, growthrule::clientSizes().constLast());
    QCOMPARE(run.onScreen, flag("EXPLODE_WHERE_UNKNOWN") ? QStringLiteral("unknown") : QStringLiteral("yes"));
}

} // namespace

class TestExplodeOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStepIsPaintedAtItsSizeInOrder();
    void everyStepStandsForAFrame();
    void everyRunEndsWholeOnTheScreen();
    void interruptedGrowthComesBackWhole_data();
    void interruptedGrowthComesBackWhole();

private:
    QList<Run> m_runs;
};

void TestExplodeOnScreen::initTestCase()
{
    for (int i = 0; i < Runs; ++i)
        m_runs.append(runProbe());
}

void TestExplodeOnScreen::everyStepIsPaintedAtItsSizeInOrder()
{
    const QList<QSize> expected = expectedSizes();
    for (const Run &run : std::as_const(m_runs)) {
        QList<QSize> painted;
        for (const Step &step : run.painted)
            painted.append(step.size);
        QVERIFY2(painted == expected, qPrintable(run.line));
    }
}

void TestExplodeOnScreen::everyStepStandsForAFrame()
{
    for (const Run &run : std::as_const(m_runs)) {
        QVERIFY2(!run.painted.isEmpty() && run.refreshRate > 0, qPrintable(run.line));
        for (qsizetype i = 0; i + 1 < run.painted.size(); ++i)
            QVERIFY2(stoodAFrame(run, run.painted[i]), qPrintable(run.line));
    }
}

void TestExplodeOnScreen::everyRunEndsWholeOnTheScreen()
{
    for (const Run &run : std::as_const(m_runs))
        checkWholeAtTheEnd(run);
}

// Only the interruptions the desktop can carry out are tried: on Wayland a
// client is told nothing of its being minimized or restored, so that
// desktop's tests ask for the maximized case alone.
void TestExplodeOnScreen::interruptedGrowthComesBackWhole_data()
{
    QTest::addColumn<QStringList>("arguments");
    const QStringList asked = qEnvironmentVariable("EXPLODE_INTERRUPTIONS").split(QLatin1Char(','));
    auto add = [&asked](const char *name, const char *interruption, const char *step) {
        if (asked.contains(QLatin1String(interruption)))
            QTest::newRow(name) << QStringList{QStringLiteral("--%1-at").arg(QLatin1String(interruption)),
                                               QString::fromLatin1(step)};
    };
    add("minimized as the first size is painted", "minimize", "1");
    add("minimized as the fourth size is painted", "minimize", "4");
    add("minimized as the eighth size is painted", "minimize", "8");
    add("maximized as the third size is painted", "maximize", "3");
}

void TestExplodeOnScreen::interruptedGrowthComesBackWhole()
{
    QFETCH(QStringList, arguments);
    const Run run = runProbe(arguments);
    QVERIFY2(run.painted.size() < expectedSizes().size(), qPrintable(run.line));
    checkWholeAtTheEnd(run);
}

QTEST_GUILESS_MAIN(TestExplodeOnScreen)

#include "test_explode_on_screen.moc"
