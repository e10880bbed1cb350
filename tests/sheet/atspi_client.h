// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test's own window as a screen reader finds it on the AT-SPI bus: a
// listener process (tests/x11/atspi_listener.py, the system's Python with
// pyatspi) hears the events Orca speaks and answers questions about this
// process's accessible objects. The test's event loop runs while it waits,
// so Qt can answer the listener's calls. Needs a private D-Bus session with
// an accessibility bus (with-display.sh --atspi).

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>


namespace sheettest {

class AtspiClient
{
public:
    // How long a listener is given to hear an event that may still be on its
    // way; the bus answers within milliseconds.
    static constexpr int quietMs = 1000;

    // Starts the listener and waits until an announcement of the given
    // window reaches it: Qt reports to the bus only events that some
    // listener asked for, and learns of a new listener a moment later.
    bool start();
    void stop();

    // The names of the notifications heard since the last take.
    QStringList takeShown();
    // The same once at least one is heard, and a moment more, so a second
    // one sent by mistake is heard too.
    QStringList takeShownAfterOne();
    // "role\tname" of each object reported focused since the last take.
    QStringList takeFocused();

    // One object by its accessible name: role, name, description, states,
    // relations ([type, [target names]]), actions, and for a text its text,
    // its attribute runs and the line Orca joins of them. An "error" key
    // says what went wrong.
    // A role's name ("label", "text") picks one of objects of one name.
    QJsonObject object(const QString &name, const QString &role = {});
    QJsonObject doAction(const QString &name, const QString &action);

    template <class Condition> bool waitFor(Condition done, int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!done() && !deadline.hasExpired()) {
            runEventsAWhile();
            read();
        }
        return done();
    }

private:
    // Runs the event loop, which answers the listener's calls at once, until
    // the listener writes a line or a short while has passed.
    void runEventsAWhile();
    QJsonObject ask(const QStringList &question);
    void read();

    QProcess m_process;
    bool m_ready = false;
    QStringList m_shown;
    QStringList m_focused;
    QList<QJsonObject> m_answers;
};

} // namespace sheettest
