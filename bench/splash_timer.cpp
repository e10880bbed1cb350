// SPDX-License-Identifier: GPL-3.0-or-later
// How punctually the splash hands over: the time from the start of its timer
// to the hand-over (the splash's close), for the timer type the program uses
// and, beside it, Qt's default coarse timer. The runs of the two alternate in
// one process; the main menu that the first hand-over opens stays meanwhile.
// Not a test: a figure for docs/benchmarks.md.
//
//   splash_timer [RUNS]   (QT_QPA_PLATFORM and DISPLAY say where)

#include "shell/splash_window.h"

#include "runtime/application.h"
#include "runtime/forms.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Series
{
    const char *label;
    Qt::TimerType type;
    std::vector<double> delaysMs;
};

class HandOverClock : public QObject
{
public:
    HandOverClock(int runs) : m_runsLeft(runs) {}

    void startNext()
    {
        Series &series = m_series[m_next];
        QWidget *splash = runtime::Forms::show(runtime::Forms::kindOf<shell::SplashWindow>(),
                                               [] { return new shell::SplashWindow; });
        auto *timer = splash->findChild<QTimer *>(QStringLiteral("Timer1"));
        timer->stop();
        timer->setTimerType(series.type);
        splash->installEventFilter(this);
        timer->start();
        m_clock.start();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        m_series[m_next].delaysMs.push_back(static_cast<double>(m_clock.nsecsElapsed()) / 1e6);
        m_next = 1 - m_next;
        if (m_next == 0 && --m_runsLeft == 0)
            QTimer::singleShot(0, qApp, [this] { report(); });
        else
            QTimer::singleShot(100, this, &HandOverClock::startNext);
        return false;
    }

private:
    void report()
    {
        for (Series &series : m_series) {
            std::sort(series.delaysMs.begin(), series.delaysMs.end());
            const auto &d = series.delaysMs;
            std::printf("%-8s %zu runs: min %.1f ms, median %.1f ms, max %.1f ms\n", series.label, d.size(),
                        d.front(), d[d.size() / 2], d.back());
        }
        std::fflush(stdout);
        std::_Exit(0);
    }

    Series m_series[2] = {{"precise", Qt::PreciseTimer, {}}, {"coarse", Qt::CoarseTimer, {}}};
    int m_next = 0;
    int m_runsLeft;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    HandOverClock clock(argc > 1 ? std::max(1, std::atoi(argv[1])) : 20);
    QTimer::singleShot(0, &clock, &HandOverClock::startNext);
    return app.exec();
}
