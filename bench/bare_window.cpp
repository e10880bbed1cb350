// SPDX-License-Identifier: GPL-3.0-or-later
// The floor that the program's start-up is measured against: a bare Qt
// program that shows one empty window of the splash's size. It prints the
// moment of its first paint (CLOCK_MONOTONIC, ns) and ends at once, or, given
// a moment on that clock, stays until then, so that its peak memory covers
// the same wall time as the program's run to its standing main menu.
//
//   startup_bare_window [END_NANOSECONDS]

#include "startup_clock.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

class EndAfterFirstPaint : public QObject
{
public:
    explicit EndAfterFirstPaint(long long endAt)
        : m_endAt(endAt)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            startup_clock::report("first-paint");
            const long long waitMs = std::max(0LL, (m_endAt - startup_clock::now()) / 1000000);
            QTimer::singleShot(static_cast<int>(waitMs), qApp, [] { startup_clock::endHere(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    long long m_endAt;
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    const long long endAt = argc > 1 ? std::atoll(argv[1]) : 0;
    startup_clock::report("main");
    QApplication app(argc, argv);
    startup_clock::report("app");
    QWidget window;
    window.resize(477, 353);
    EndAfterFirstPaint ender(endAt);
    window.installEventFilter(&ender);
    window.show();
    return app.exec();
}
