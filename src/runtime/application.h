// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's event loop and its end. The program ends when no form is
// loaded and no handler is running, judged only between handlers. Qt's own
// rule (quit when the last window closes) is wrong both ways for us: a message
// box closing can end the program, and a form unloaded and another shown
// across an event pump can too. So that rule is off and this class judges the
// end itself, counting how deeply events are being dispatched.

#include <QApplication>

#include <chrono>
#include <functional>

namespace runtime {

class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    // Gives the prints still being handed over a few seconds; a print server
    // that does not answer by then is left behind, the process ending at once.
    ~Application() override;

    // The running Application, or nullptr when the program made a plain one.
    static Application *instance();

    bool notify(QObject *receiver, QEvent *event) override;

    // How many handlers are running, one inside another; 0 between events.
    int handlerDepth() const { return m_depth; }

    // Judges the end rule as soon as no handler is running: at once when
    // none is, otherwise when the outermost one returns.
    void judgeEndSoon();

signals:
    // The end rule found no form loaded and no handler running; the event
    // loop has been told to exit with status 0.
    void ending();

protected:
    bool event(QEvent *event) override;

private:
    bool dispatch(QObject *receiver, QEvent *event);
    void judgeEnd();

    int m_depth = 0;
    bool m_judgePending = false;
};

// The event pump: runs the events pending for every window, then returns.
void doEvents();

// Runs events, waiting for them, until the condition holds or the time is up.
void processEventsUntil(const std::function<bool()> &done, std::chrono::milliseconds bound);

// Ends the program at once: no window gets a close event, nothing more of
// ours runs, and the process exits with status 0.
[[noreturn]] void endNow();

// The same, except that prints still being handed over to the print server
// get the few seconds that the end rule gives them: the windows are hidden
// (still with no close event) and the process ends once the hand-over is done
// or that time is up. With no print pending it ends at once.
[[noreturn]] void endNowAfterPrints();

} // namespace runtime
