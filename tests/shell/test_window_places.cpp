// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows open on a real X server with a window manager (run at
// 1280x800 and at 800x600): the program as it starts, the sheets opened from
// the main menu's buttons, the about window from a sheet's menu.

#include "shell/about_window.h"
#include "shell/main_menu.h"
#include "shell/startup.h"

#include "runtime/application.h"
#include "runtime/forms.h"

#include <QAction>
#include <QPushButton>
#include <QRegion>
#include <QScreen>
#include <QTest>

#include <utility>

namespace {

constexpr int Patience = 15000;

QWidget *loaded(const char *kind)
{
    return runtime::Forms::find(QString::fromLatin1(kind));
}

// Shown and framed by the window manager, so that its frame is where the user sees it.
bool stands(const QWidget *window)
{
    return window && window->isVisible() && window->frameGeometry() != window->geometry();
}

QWidget *press(const char *button, const char *sheet)
{
    auto *menu = runtime::Forms::find<shell::MainMenu>();
    QTest::mouseClick(menu->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    QWidget *window = nullptr;
    if (!QTest::qWaitFor([&] { return stands(window = loaded(sheet)); }, Patience))
        return nullptr;
    // Time for the window manager to settle the frame where it will stay.
    QTest::qWait(300);
    return window;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class WindowPlacesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sheetsCascadeFromTheMainMenu();
    void aboutWindowTakesTheFocus();
};

void WindowPlacesTest::initTestCase()
{
    shell::startProgram();
    // The main menu stands once its opening animation has shown its buttons.
    QVERIFY(QTest::qWaitFor(
        [] {
            auto *menu = runtime::Forms::find<shell::MainMenu>();
            return stands(menu) && menu->findChild<QPushButton *>(QStringLiteral("Command1"))->isVisible();
        },
        Patience));
    // And the window manager has framed its last step.
    QRect frame;
    QVERIFY(QTest::qWaitFor(
        [&frame] {
            const QRect now = runtime::Forms::find<shell::MainMenu>()->frameGeometry();
            QTest::qWait(200);
            return std::exchange(frame, now) == now;
        },
        Patience));
    qInfo("screen %s", qPrintable(describe(QGuiApplication::primaryScreen()->availableGeometry())));
}

void WindowPlacesTest::sheetsCascadeFromTheMainMenu()
{
    const QWidget *menu = runtime::Forms::find<shell::MainMenu>();
    QWidget *fourPoint = press("Command1", "gpa");
    QVERIFY(fourPoint);
    QWidget *fivePoint = press("Command2", "GPA2");
    QVERIFY(fivePoint);
    const QRect area = menu->screen()->availableGeometry();
    const QRect menuFrame = menu->frameGeometry();
    qInfo("main menu %s, 4-point %s, 5-point %s", qPrintable(describe(menuFrame)),
          qPrintable(describe(fourPoint->frameGeometry())), qPrintable(describe(fivePoint->frameGeometry())));

    for (const QWidget *sheet : {fourPoint, fivePoint})
        QVERIFY2(area.contains(sheet->frameGeometry()), qPrintable(sheet->objectName() + " runs off the screen"));
    // Not exactly over each other: a cascade step apart, not a pixel.
    QVERIFY((fourPoint->frameGeometry().topLeft() - fivePoint->frameGeometry().topLeft()).manhattanLength() >= 16);
    // Part of the main menu stays in sight, with both sheets open.
    const QRegion uncovered = QRegion(menuFrame) - fourPoint->frameGeometry() - fivePoint->frameGeometry();
    QVERIFY(!uncovered.isEmpty());
    // Each sheet's title bar is in sight too: the 5-point one does not hide the 4-point one's.
    const QRect fourTitle(fourPoint->frameGeometry().topLeft(),
                          QSize(fourPoint->frameGeometry().width(), fourPoint->geometry().top() - fourPoint->frameGeometry().top()));
    QVERIFY(!(QRegion(fourTitle) - fivePoint->frameGeometry()).isEmpty());
}

void WindowPlacesTest::aboutWindowTakesTheFocus()
{
    QWidget *sheet = loaded("gpa");
    QVERIFY(sheet);
    sheet->findChild<QAction *>(QStringLiteral("about"))->trigger();
    QWidget *about = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return stands(about = runtime::Forms::find<shell::AboutWindow>()); }, Patience));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), about, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), about->findChild<QWidget *>(QStringLiteral("Text1")),
                              Patience);
    QVERIFY(about->screen()->availableGeometry().contains(about->frameGeometry()));
}

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    WindowPlacesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_places.moc"
