// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/application.h"

#include "runtime/forms.h"
#include "runtime/message_box.h"
#include "runtime/printing.h"
#include "runtime/runtime_error.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace runtime {

namespace {

const QEvent::Type JudgeEndEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// How long an end waits for the prints still being handed over.
constexpr std::chrono::seconds PrintsMayFinish{5};

// An error that no handler trapped: say which, as the classic run-time does,
// and end the program.
[[noreturn]] void reportUntrapped(const RuntimeError &error)
{
    messageBox(QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description()),
               MessageBoxStyle::OkOnly | MessageBoxStyle::Critical, QCoreApplication::applicationName());
    endNow();
}

} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    if (!waitForPrints(PrintsMayFinish))
        endNow();
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    ++m_depth;
    bool handled = false;
    try {
        handled = dispatch(receiver, event);
    } catch (const RuntimeError &error) {
        reportUntrapped(error);
    }
    --m_depth;
    if (m_depth == 0 && m_judgePending)
        judgeEnd();
    return handled;
}

bool Application::dispatch(QObject *receiver, QEvent *event)
{
    const bool handled = QApplication::notify(receiver, event);
    // An accepted close unloads the form now, not when Qt gets round to
    // deleting it: a form shown again in the same handler is a new one.
    if (event->type() == QEvent::Close && event->isAccepted() && receiver->isWidgetType())
        Forms::forget(static_cast<QWidget *>(receiver));
    return handled;
}

void Application::judgeEndSoon()
{
    m_judgePending = true;
    // Makes sure a dispatch returns to depth 0 even if nothing else happens.
    if (m_depth == 0)
        postEvent(this, new QEvent(JudgeEndEvent));
}

bool Application::event(QEvent *event)
{
    if (event->type() == JudgeEndEvent)
        return true; // judged in notify once this dispatch returns
    return QApplication::event(event);
}

void Application::judgeEnd()
{
    m_judgePending = false;
    if (Forms::loadedCount() != 0)
        return;
    emit ending();
    exit(0);
}

void doEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void processEventsUntil(const std::function<bool()> &done, std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound, Qt::PreciseTimer);
    // Wakes the wait up at the deadline if nothing else comes; set again if
    // it went off a little early, or the wait would last until some other
    // event came.
    QTimer alarm;
    alarm.setSingleShot(true);
    alarm.setTimerType(Qt::PreciseTimer);
    while (!done() && !deadline.hasExpired()) {
        if (!alarm.isActive())
            alarm.start(std::max(std::chrono::milliseconds(1), std::chrono::ceil<std::chrono::milliseconds>(
                                                                    deadline.remainingTimeAsDuration())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void endNow()
{
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void endNowAfterPrints()
{
    if (!waitForPrints(std::chrono::milliseconds(0))) {
        // The user sees the program end at once; the process lingers
        // unseen while the print server takes the job.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->hide();
        QGuiApplication::sync();
        waitForPrints(PrintsMayFinish);
    }
    endNow();
}

} // namespace runtime
