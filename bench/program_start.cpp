// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, as main.cpp runs it, with the moments told to
// the start-up benchmark: the splash's first paint, its hand-over (the
// splash's close), the main menu's first paint, and the main menu standing,
// after which it ends at once, as Exit does.

#include "startup_clock.h"

#include "../tests/shell/program_driver.h"

#include "app/startup.h"

#include "runtime/application.h"

#include <QEvent>
#include <QWidget>

namespace {

class FirstPaintReporter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            reportOnce(watched, "Form2", m_splashPainted, "first-paint")
                || reportOnce(watched, "main", m_mainMenuPainted, "main-menu-first-paint");
        else if (event->type() == QEvent::Close)
            reportOnce(watched, "Form2", m_handedOver, "hand-over");
        return QObject::eventFilter(watched, event);
    }

private:
    static bool reportOnce(QObject *watched, const char *window, bool &told, const char *moment)
    {
        if (told || watched->objectName() != QLatin1String(window))
            return false;
        told = true;
        startup_clock::report(moment);
        return true;
    }

    bool m_splashPainted = false;
    bool m_handedOver = false;
    bool m_mainMenuPainted = false;
};

} // namespace

int main(int argc, char **argv)
{
    startup_clock::report("main");
    runtime::Application app(argc, argv);
    startup_clock::report("app");
    // On the whole program, since some platforms paint within show().
    FirstPaintReporter reporter;
    app.installEventFilter(&reporter);
    app::startProgram();
    startup_clock::report("splash-made");
    program_driver::whenMainMenuStands([] {
        startup_clock::report("main-menu-stands");
        startup_clock::endHere();
    });
    return app.exec();
}
