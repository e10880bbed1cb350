// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/sheet_opener.h"
#include "shell/splash_window.h"
#include "shell/window_placement.h"

#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "runtime/images.h"
#include "runtime/message_box.h"
#include "runtime/system_colours.h"
#include "sheet/sheet_commands.h"
#include "sheet/sheet_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QTimer>

namespace app {

namespace {

using shell::MainMenu;
using shell::SplashWindow;

// Where the main menu's buttons stand on the screen: the frame that holds them.
QRect buttonsOnScreen(const MainMenu &menu)
{
    const QWidget *frame = menu.findChild<QWidget *>(QStringLiteral("Frame1"));
    return frame ? QRect(frame->mapToGlobal(QPoint()), frame->size()) : QRect();
}

void prepareLaterWindows()
{
    runtime::installFontSubstitutions();
    runtime::installClassicPalette();
    runtime::preloadStyleImages();
    runtime::installArabicTranslation(*qApp);
    // A sheet opens beside the main menu, clear of its buttons and of the
    // other sheet wherever the screen has room.
    shell::setSheetOpener([](sheet::SheetKind kind) {
        sheet::showSheet(kind, [](QWidget &window) {
            const MainMenu *menu = runtime::Forms::find<MainMenu>();
            shell::placeBeside(window, menu, menu ? buttonsOnScreen(*menu) : QRect());
        });
    });
    sheet::setAboutCommand(&shell::showAboutWindow);
    // The main menu's first paint would otherwise wait for the fonts.
    runtime::prepareText(MainMenu::captionsWithFonts());
}

// Runs the set-up of the later windows once, right after the splash's first
// paint, or when the splash closes if it never painted (a hidden desktop):
// the main menu is created only after that.
class AfterSplashPainted : public QObject
{
public:
    explicit AfterSplashPainted(QWidget *splash)
        : QObject(splash)
    {
        splash->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, &AfterSplashPainted::prepare);
        else if (event->type() == QEvent::Close)
            prepare();
        return QObject::eventFilter(watched, event);
    }

private:
    void prepare()
    {
        if (m_done)
            return;
        m_done = true;
        parent()->removeEventFilter(this);
        prepareLaterWindows();
    }

    bool m_done = false;
};

} // namespace

void startProgram()
{
    // Names the desktop entry, so that a Wayland compositor knows the
    // windows by the entry's id (their app id) and finds its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tarakumi"));
    // Watched from before its show: some platforms paint within show().
    runtime::Forms::show(runtime::Forms::kindOf<SplashWindow>(), [] {
        auto *splash = new SplashWindow;
        new AfterSplashPainted(splash);
        return splash;
    });
}

} // namespace app
