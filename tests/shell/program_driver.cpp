// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_driver.h"

#include "shell/main_menu.h"

#include "runtime/application.h"
#include "runtime/forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace program_driver {

namespace {

bool standing(const shell::MainMenu *menu)
{
    // A minimized window still counts as visible to Qt, so it needs its own test.
    if (!menu || !menu->isVisible() || menu->isMinimized())
        return false;
    const QList<QWidget *> controls = menu->controls();
    // One hidden control is enough to say no, which covers the growth, when the controls are
    // hidden. An empty list would pass.
    return std::all_of(controls.begin(), controls.end(), [](const QWidget *c) { return c->isVisible(); });
}

class CloseReporter : public QObject
{
public:
    using QObject::QObject;

protected:
    // Installed on the application, this sees each event before its receiver does, so a close that
    // the window then refuses is reported too.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && !watched->objectName().isEmpty())
            say(QStringLiteral("closed ") + watched->objectName());
        // False lets the event go on to the window; true would swallow the close.
        return false;
    }
};

} // namespace

void say(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void whenMainMenuStands(const std::function<void()> &step)
{
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    // The step is captured by value because it runs long after the caller has returned.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step] {
        // The poll itself is the one handler running.
        if (runtime::Application::instance()->handlerDepth() != 1
            || !standing(runtime::Forms::find<shell::MainMenu>()))
            return;
        // Stopped before the step runs: a step that enters a nested event loop would otherwise be
        // started again by the next tick. Deletion is deferred because the timer is still emitting
        // its signal.
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start();
}

void after(int milliseconds, const std::function<void()> &step)
{
    QTimer::singleShot(milliseconds, qApp, step);
}

void reportWindowCloses()
{
    // The application owns the filter. A second call would add another one and print each line
    // twice.
    qApp->installEventFilter(new CloseReporter(qApp));
}

QWidget *window(const char *name)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [name](const QWidget *w) {
        return w->isVisible() && w->objectName() == QLatin1String(name);
    });
    return found == windows.end() ? nullptr : *found;
}

void clickMainMenuButton(const char *button)
{
    QWidget *menu = window("main");
    auto *found = menu ? menu->findChild<QPushButton *>(QString::fromLatin1(button)) : nullptr;
    if (!found)
        qFatal("no main menu button %s", button);
    // The click is synchronous: the button's handlers run before this returns.
    found->click();
}

ChildRun runChild(const QStringList &arguments, int timeoutMs, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    ChildRun run;
    // False on a timeout, but also when the child could not be started.
    run.finished = child.waitForFinished(timeoutMs);
    if (!run.finished) {
        child.kill();
        // Killing only requests the end; this second wait lets the exit status and the remaining
        // output arrive before they are read below.
        child.waitForFinished();
    }
    run.crashed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    run.output = child.readAllStandardOutput();
    run.errors = child.readAllStandardError();
    return run;
}

} // namespace program_driver
