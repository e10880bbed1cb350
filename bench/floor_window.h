// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the start-up benchmark's floors share: each tells the moment of its
// window's first paint and then stays up until a given moment on the
// benchmark's clock (none: it ends at once), so that its peak memory covers
// the same wall time as the program's run to its standing main menu.

#include "startup_clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <algorithm>

namespace floor_window {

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

} // namespace floor_window
