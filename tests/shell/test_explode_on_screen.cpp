// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's opening animation on a real X server with a window manager,
// in 20 fresh runs of the program's window (explode_probe): each step is on
// the screen before the next, at the size the growth rule gives for the
// frame this window manager puts round the window, and every run ends at the
// same size. A window manager that announces its frame (ANNOUNCES_FRAME) has
// it counted in the designed size; otherwise the design's frame is, and the
// first step waits for the window manager's frame (FRAMES), or for none.

#include "growth_rule.h"

#include <QMargins>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTest>

using growthrule::parseSize;

namespace {

constexpr int Runs = 20;
constexpr bool Frames = FRAMES;
constexpr bool AnnouncesFrame = ANNOUNCES_FRAME;

struct Run
{
    QMargins frame;
    QList<QSize> painted;
    QSize client;
    QSize outer;
    bool controlsShown = false;
};

Run runProbe()
{
    QProcess probe;
    probe.start(QStringLiteral(EXPLODE_PROBE), {});
    if (!probe.waitForFinished(30000))
        probe.kill();
    const QString line = QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    static const QRegularExpression pattern(
        QStringLiteral("^frame=(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+) painted=(\\S*) client=(\\S+) outer=(\\S+) controls=(\\w+) ms=\\d+$"));
    const QRegularExpressionMatch match = pattern.match(line);
    Run run;
    if (!match.hasMatch()) {
        qWarning("explode_probe said: %s", qPrintable(line));
        return run;
    }
    run.frame = QMargins(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                         match.captured(4).toInt());
    for (const QString &size : match.captured(5).split(QLatin1Char(','), Qt::SkipEmptyParts))
        run.painted.append(parseSize(size));
    run.client = parseSize(match.captured(6));
    run.outer = parseSize(match.captured(7));
    run.controlsShown = match.captured(8) == u"shown";
    return run;
}

} // namespace

class TestExplodeOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyStepIsPaintedAtItsSizeInOrder();
    void everyRunEndsAtTheSameSize();

private:
    static QList<QSize> expectedSizes(const QMargins &frame);

    QList<Run> m_runs;
};

void TestExplodeOnScreen::initTestCase()
{
    for (int i = 0; i < Runs; ++i)
        m_runs.append(runProbe());
    // A window manager that framed the window, or nothing here is judged.
    QCOMPARE(m_runs.front().frame.top() > 0, Frames);
}

QList<QSize> TestExplodeOnScreen::expectedSizes(const QMargins &frame)
{
    return growthrule::clientSizes(frame, AnnouncesFrame ? frame : growthrule::DesignFrame);
}

void TestExplodeOnScreen::everyStepIsPaintedAtItsSizeInOrder()
{
    for (const Run &run : std::as_const(m_runs)) {
        QCOMPARE(run.painted, expectedSizes(run.frame));
        QVERIFY(run.controlsShown);
    }
}

void TestExplodeOnScreen::everyRunEndsAtTheSameSize()
{
    const Run &first = m_runs.front();
    const QSize client = expectedSizes(first.frame).constLast();
    QCOMPARE(first.client, client);
    QCOMPARE(first.outer, client.grownBy(first.frame));
    for (const Run &run : std::as_const(m_runs)) {
        QCOMPARE(run.frame, first.frame);
        QCOMPARE(run.client, first.client);
        QCOMPARE(run.outer, first.outer);
    }
}

QTEST_GUILESS_MAIN(TestExplodeOnScreen)

#include "test_explode_on_screen.moc"
