// SPDX-License-Identifier: GPL-3.0-or-later
// The opening animation on a simulated window, so the figures it produces can
// be checked exactly: a window with the frame of the design, sizes kept in
// whole pixels (or, to see the unrounded figures, in plain twips), an optional
// minimum size, and pumps that can minimize or close the window.

#include "shell/opening_animation.h"

#include "runtime/runtime_error.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int TwipsPerPixel = 15;
// The main menu as designed: client 4155 x 2640 twips, outer 120 wider and
// 510 taller.
constexpr int DesignedOuterWidth = 4155 + 120;
constexpr int DesignedOuterHeight = 2640 + 510;
constexpr int FrameWidth = 120;
constexpr int FrameHeight = 510;
constexpr int ScreenWidth = 1024 * TwipsPerPixel;
constexpr int ScreenHeight = 768 * TwipsPerPixel;

struct Move
{
    double left, top, width, height;
};

class SimulatedWindow : public shell::ExplodeTarget
{
public:
    // granularity: the unit sizes are kept in (15 twips for whole pixels).
    // Without a minimum client size the window can shrink to nothing.
    explicit SimulatedWindow(int granularity, int minimumClientWidth = 0, int minimumClientHeight = 0)
        : m_granularity(granularity)
        , m_minimumWidth(minimumClientWidth > 0 ? minimumClientWidth + FrameWidth : 0)
        , m_minimumHeight(minimumClientHeight > 0 ? minimumClientHeight + FrameHeight : 0)
    {
    }

    enum class State { Normal, Minimized, Maximized };

    State state = State::Normal;
    double outerWidth = DesignedOuterWidth;
    double outerHeight = DesignedOuterHeight;
    double left = 0;
    double top = 0;
    bool shown = false;
    bool controlsVisible = true;
    int controlVisibilityChanges = 0;
    bool gone = false;
    mutable bool usedAfterGone = false;
    bool controlsHiddenAtEveryPump = true;
    bool shownBeforeFirstPump = false;
    // A window manager or a small screen that holds the height down (0: none).
    double maximumHeight = 0;
    int pumps = 0;
    int resizes = 0;
    // A window system that places a window once, for its first size.
    bool placedForFirstSize = false;
    std::pair<int, int> firstShownSize;
    std::vector<Move> moves;
    // For each wait for the screen, how many moves had been made by then.
    std::vector<std::size_t> movesAtWaits;
    // Run inside the n-th pump or wait (1-based), as a user acting meanwhile would.
    std::function<void(SimulatedWindow &, int pump)> duringPump;
    std::function<void(SimulatedWindow &, int wait)> duringWait;

    bool isInNormalState() const override { return touch(), state == State::Normal; }
    int width() const override { return touch(), static_cast<int>(std::lround(outerWidth)); }
    int height() const override { return touch(), static_cast<int>(std::lround(outerHeight)); }

    void move(float newLeft, float newTop, double newWidth, double newHeight) override
    {
        touch();
        if (state != State::Normal)
            runtime::raise(static_cast<runtime::ErrorCode>(384));
        moves.push_back({newLeft, newTop, newWidth, newHeight});
        left = newLeft;
        top = newTop;
        takeSize(newWidth, newHeight);
    }

    void resize(double newWidth, double newHeight) override
    {
        touch();
        ++resizes;
        takeSize(newWidth, newHeight);
    }

    bool isPlacedForFirstSize() const override { return touch(), placedForFirstSize; }

    void show() override
    {
        touch();
        if (!shown)
            firstShownSize = {width(), height()};
        shown = true;
    }

    void waitUntilOnScreen() override
    {
        touch();
        movesAtWaits.push_back(moves.size());
        if (duringWait)
            duringWait(*this, static_cast<int>(movesAtWaits.size()));
    }

    void setControlsVisible(bool visible) override
    {
        touch();
        controlsVisible = visible;
        ++controlVisibilityChanges;
    }

    int screenWidth() const override { return touch(), ScreenWidth; }
    int screenHeight() const override { return touch(), ScreenHeight; }

    void doEvents() override
    {
        touch();
        ++pumps;
        if (pumps == 1)
            shownBeforeFirstPump = shown;
        if (controlsVisible)
            controlsHiddenAtEveryPump = false;
        if (duringPump)
            duringPump(*this, pumps);
    }

    bool isGone() const override { return gone; }

private:
    void touch() const
    {
        if (gone)
            usedAfterGone = true;
    }

    void takeSize(double newWidth, double newHeight)
    {
        outerWidth = std::max(toUnits(newWidth), double(m_minimumWidth));
        outerHeight = std::max(toUnits(newHeight), double(m_minimumHeight));
        if (maximumHeight > 0)
            outerHeight = std::min(outerHeight, maximumHeight);
    }

    double toUnits(double twips) const
    {
        return m_granularity == 1 ? twips : double(std::lround(twips / m_granularity) * m_granularity);
    }

    int m_granularity;
    int m_minimumWidth;
    int m_minimumHeight;
};

} // namespace

class TestExplode : public QObject
{
    Q_OBJECT

private slots:
    void growsUntilAsTallAsDesigned_data();
    void growsUntilAsTallAsDesigned();
    void eachStepIsCentredOnTheSizeBeforeIt();
    void alreadyTallWindowOnlyShowsItsControls();
    void windowNotInNormalStateIsLeftAlone_data();
    void windowNotInNormalStateIsLeftAlone();
    void refusedMoveStopsTheGrowthButShowsTheControls_data();
    void refusedMoveStopsTheGrowthButShowsTheControls();
    void placedForItsFirstSizeIsFirstShownAtTheEnd();
    void closedWindowIsNotTouchedAgain_data();
    void closedWindowIsNotTouchedAgain();
    void everyMoveIsWaitedForBeforeTheNextStep();
    void heightHeldDownEndsTheGrowth();
};

void TestExplode::growsUntilAsTallAsDesigned_data()
{
    QTest::addColumn<int>("granularity");
    QTest::addColumn<int>("minimumClientWidth");
    QTest::addColumn<int>("minimumClientHeight");
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("finalWidth");
    QTest::addColumn<int>("finalHeight");

    // From zero: 342 twips of width and 377 of height a pass; the ninth pass
    // passes the designed height by 243 twips, at 72 % of the designed width.
    QTest::newRow("unrounded twips, from zero") << 1 << 0 << 0 << 9 << 3078 << 3393;
    // In whole pixels a pass adds 23 px (22.8) of width and 25 px (25.13) of
    // height: 207 x 225 px after nine passes.
    QTest::newRow("whole pixels, from zero") << TwipsPerPixel << 0 << 0 << 9 << 207 * 15 << 225 * 15;
    // A minimum size of 250 x 40 px client (258 x 74 outer) saves three passes,
    // and the width ends beyond the designed one.
    QTest::newRow("whole pixels, minimum size")
        << TwipsPerPixel << 250 * 15 << 40 * 15 << 6 << (258 + 6 * 23) * 15 << (74 + 6 * 25) * 15;
}

void TestExplode::growsUntilAsTallAsDesigned()
{
    QFETCH(int, granularity);
    QFETCH(int, minimumClientWidth);
    QFETCH(int, minimumClientHeight);
    QFETCH(int, passes);
    QFETCH(int, finalWidth);
    QFETCH(int, finalHeight);

    SimulatedWindow window(granularity, minimumClientWidth, minimumClientHeight);
    shell::explode(window);

    QCOMPARE(window.pumps, passes);
    QCOMPARE(window.moves.size(), std::size_t(passes) + 1);
    QCOMPARE(window.width(), finalWidth);
    QCOMPARE(window.height(), finalHeight);
    QVERIFY(window.height() >= DesignedOuterHeight);
    QVERIFY(window.shownBeforeFirstPump);
    QVERIFY(window.controlsHiddenAtEveryPump);
    QVERIFY(window.controlsVisible);
}

void TestExplode::eachStepIsCentredOnTheSizeBeforeIt()
{
    SimulatedWindow window(TwipsPerPixel);
    std::vector<std::pair<int, int>> sizesBefore;
    window.duringPump = [&](SimulatedWindow &w, int) { sizesBefore.emplace_back(w.width(), w.height()); };
    shell::explode(window);

    const Move &first = window.moves.front();
    QCOMPARE(first.left, ScreenWidth / 2.0);
    QCOMPARE(first.top, ScreenHeight / 2.0);
    QCOMPARE(first.width, 0.0);
    QCOMPARE(first.height, 0.0);
    QCOMPARE(sizesBefore.size(), window.moves.size() - 1);
    for (std::size_t i = 0; i < sizesBefore.size(); ++i) {
        const Move &step = window.moves.at(i + 1);
        QCOMPARE(step.left, (ScreenWidth - sizesBefore[i].first) / 2.0);
        QCOMPARE(step.top, (ScreenHeight - sizesBefore[i].second) / 2.0);
        QCOMPARE(step.width, DesignedOuterWidth * 0.08 + sizesBefore[i].first);
        QCOMPARE(step.height, DesignedOuterHeight * 0.08 + sizesBefore[i].second + 125);
    }
    // Centred for the size before the last step, so off centre by half a step.
    QVERIFY(window.left + window.width() / 2.0 > ScreenWidth / 2.0);
    QVERIFY(window.top + window.height() / 2.0 > ScreenHeight / 2.0);
}

void TestExplode::alreadyTallWindowOnlyShowsItsControls()
{
    SimulatedWindow window(TwipsPerPixel, 300 * 15, 200 * 15);
    shell::explode(window);

    QCOMPARE(window.pumps, 0);
    QCOMPARE(window.moves.size(), std::size_t(1));
    QVERIFY(window.shown);
    QVERIFY(window.controlsVisible);
    QCOMPARE(window.width(), (300 + 8) * 15);
    QCOMPARE(window.height(), (200 + 34) * 15);
    QCOMPARE(window.left, ScreenWidth / 2.0);
    QCOMPARE(window.top, ScreenHeight / 2.0);
}

void TestExplode::windowNotInNormalStateIsLeftAlone_data()
{
    QTest::addColumn<SimulatedWindow::State>("state");
    QTest::newRow("minimized") << SimulatedWindow::State::Minimized;
    QTest::newRow("maximized") << SimulatedWindow::State::Maximized;
}

void TestExplode::windowNotInNormalStateIsLeftAlone()
{
    QFETCH(SimulatedWindow::State, state);
    SimulatedWindow window(TwipsPerPixel);
    window.state = state;
    shell::explode(window);

    QVERIFY(window.moves.empty());
    QVERIFY(!window.shown);
    QCOMPARE(window.controlVisibilityChanges, 0);
    QCOMPARE(window.pumps, 0);
}

void TestExplode::refusedMoveStopsTheGrowthButShowsTheControls_data()
{
    QTest::addColumn<SimulatedWindow::State>("state");
    QTest::addColumn<int>("atPump");
    QTest::newRow("minimized in the third pump") << SimulatedWindow::State::Minimized << 3;
    QTest::newRow("maximized in the first pump") << SimulatedWindow::State::Maximized << 1;
}

void TestExplode::refusedMoveStopsTheGrowthButShowsTheControls()
{
    QFETCH(SimulatedWindow::State, state);
    QFETCH(int, atPump);
    SimulatedWindow window(TwipsPerPixel);
    window.duringPump = [&](SimulatedWindow &w, int pump) {
        if (pump == atPump)
            w.state = state;
    };
    shell::explode(window);

    QCOMPARE(window.pumps, atPump);
    QCOMPARE(window.moves.size(), std::size_t(atPump));
    // Not moved again, but sized for the passes left (9 in all from zero),
    // so that the window comes back whole: 207 x 225 px.
    QCOMPARE(window.resizes, 9 - (atPump - 1));
    QCOMPARE(window.width(), 207 * 15);
    QCOMPARE(window.height(), 225 * 15);
    QVERIFY(window.controlsVisible);
}

// Shown first at the size the growth ends at, then grown from the centre as
// anywhere else, to the same end.
void TestExplode::placedForItsFirstSizeIsFirstShownAtTheEnd()
{
    SimulatedWindow window(TwipsPerPixel);
    window.placedForFirstSize = true;
    shell::explode(window);

    QCOMPARE(window.firstShownSize, std::make_pair(207 * 15, 225 * 15));
    QCOMPARE(window.pumps, 9);
    QCOMPARE(window.moves.size(), std::size_t(10));
    QCOMPARE(window.moves.front().width, 0.0);
    QCOMPARE(window.width(), 207 * 15);
    QCOMPARE(window.height(), 225 * 15);
    QVERIFY(window.controlsVisible);
}

void TestExplode::closedWindowIsNotTouchedAgain_data()
{
    QTest::addColumn<bool>("inWait");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("moves");
    QTest::newRow("in the fourth pump") << false << 4 << 4;
    QTest::newRow("while the show is awaited") << true << 1 << 1;
    QTest::newRow("while the fourth move is awaited") << true << 4 << 4;
}

void TestExplode::closedWindowIsNotTouchedAgain()
{
    QFETCH(bool, inWait);
    QFETCH(int, at);
    QFETCH(int, moves);
    SimulatedWindow window(TwipsPerPixel);
    const auto close = [at](SimulatedWindow &w, int n) {
        if (n == at)
            w.gone = true;
    };
    (inWait ? window.duringWait : window.duringPump) = close;
    shell::explode(window);

    QCOMPARE(window.moves.size(), std::size_t(moves));
    QVERIFY(!window.usedAfterGone);
}

// The show and every move are awaited on the screen before anything else
// happens, the last one too, so the controls come back on a window that
// stands at its final size.
void TestExplode::everyMoveIsWaitedForBeforeTheNextStep()
{
    SimulatedWindow window(TwipsPerPixel);
    std::vector<std::size_t> movesAtPumps;
    window.duringPump = [&](SimulatedWindow &w, int) { movesAtPumps.push_back(w.moves.size()); };
    bool controlsHiddenAtEveryWait = true;
    window.duringWait = [&](SimulatedWindow &w, int) { controlsHiddenAtEveryWait &= !w.controlsVisible; };
    shell::explode(window);

    std::vector<std::size_t> expected(window.moves.size());
    std::iota(expected.begin(), expected.end(), std::size_t(1));
    QCOMPARE(window.movesAtWaits, expected);
    // Each pump comes after the wait for the move before it.
    expected.pop_back();
    QCOMPARE(movesAtPumps, expected);
    QVERIFY(controlsHiddenAtEveryWait);
    QVERIFY(window.controlsVisible);
}

QTEST_APPLESS_MAIN(TestExplode)

#include "test_explode.moc"

// The designed height is never reached: the growth ends at the first step
// that gains nothing, instead of pumping events for ever with no buttons.
void TestExplode::heightHeldDownEndsTheGrowth()
{
    SimulatedWindow window(TwipsPerPixel);
    window.maximumHeight = 100 * TwipsPerPixel;
    shell::explode(window);

    QVERIFY(window.controlsVisible);
    QCOMPARE(window.height(), 100 * TwipsPerPixel);
    // From size 0 four steps of 25 px reach the cap; the fifth gains nothing.
    QCOMPARE(window.pumps, 5);
}
