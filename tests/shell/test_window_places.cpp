// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows open on a real X server with a window manager (run at
// 1280x800 and at 800x600): the program as it starts, the sheets opened from
// the main menu's buttons with the main menu where it starts and in each
// corner of the screen, the about window from a sheet's menu.

#include "app/startup.h"
#include "shell/about_window.h"
#include "shell/main_menu.h"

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

// Waits until the window manager has framed the window where it will stay.
bool settles(const QWidget *window)
{
    QRect frame;
    return QTest::qWaitFor(
        [&frame, window] {
            const QRect now = window->frameGeometry();
            QTest::qWait(200);
            return std::exchange(frame, now) == now;
        },
        Patience);
}

QWidget *press(const char *button, const char *sheet)
{
    auto *menu = runtime::Forms::find<shell::MainMenu>();
    QTest::mouseClick(menu->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    QWidget *window = nullptr;
    if (!QTest::qWaitFor([&] { return stands(window = loaded(sheet)); }, Patience) || !settles(window))
        return nullptr;
    return window;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool closeSheet(const char *sheet)
{
    if (QWidget *window = loaded(sheet))
        window->close();
    return QTest::qWaitFor([sheet] { return !loaded(sheet); }, Patience);
}

enum class Corner { AsStarted, TopLeft, TopRight, BottomLeft, BottomRight };

// Puts the main menu's frame into the corner of the available screen.
bool moveIntoCorner(QWidget *menu, Corner corner)
{
    if (corner == Corner::AsStarted)
        return true;
    const QRect area = menu->screen()->availableGeometry();
    const bool left = corner == Corner::TopLeft || corner == Corner::BottomLeft;
    const bool top = corner == Corner::TopLeft || corner == Corner::TopRight;
    // openbox gives a window its resize handle only at the first move after
    // the growth made it sizable again, so the frame may grow as it is moved:
    // place it again for the frame it then has.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QRect frame = menu->frameGeometry();
        frame.moveLeft(left ? area.left() : area.right() - frame.width() + 1);
        frame.moveTop(top ? area.top() : area.bottom() - frame.height() + 1);
        menu->move(frame.topLeft());
        if (!settles(menu) || !QTest::qWaitFor([&] { return menu->frameGeometry().topLeft() == frame.topLeft(); }, Patience))
            return false;
        if (menu->frameGeometry() == frame)
            return true;
    }
    return false;
}

QRect onScreen(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint()), widget->size());
}

// Whether the area has room for a rectangle of that size beside the other
// one: to its left or right, above or below it.
bool roomBeside(const QRect &area, const QSize &size, const QRect &other)
{
    return other.left() - area.left() >= size.width() || area.right() - other.right() >= size.width()
           || other.top() - area.top() >= size.height() || area.bottom() - other.bottom() >= size.height();
}

QRect titleBar(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return QRect(frame.topLeft(), QSize(frame.width(), window->geometry().top() - frame.top()));
}

} // namespace

Q_DECLARE_METATYPE(Corner)

class WindowPlacesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sheetsStandClearOfTheMainMenu_data();
    void sheetsStandClearOfTheMainMenu();
    void aboutWindowTakesTheFocus();
};

void WindowPlacesTest::initTestCase()
{
    app::startProgram();
    // The main menu stands once its opening animation has shown its buttons.
    QVERIFY(QTest::qWaitFor(
        [] {
            auto *menu = runtime::Forms::find<shell::MainMenu>();
            return stands(menu) && menu->findChild<QPushButton *>(QStringLiteral("Command1"))->isVisible();
        },
        Patience));
    // And the window manager has framed its last step.
    QVERIFY(settles(runtime::Forms::find<shell::MainMenu>()));
    qInfo("screen %s", qPrintable(describe(QGuiApplication::primaryScreen()->availableGeometry())));
}

void WindowPlacesTest::sheetsStandClearOfTheMainMenu_data()
{
    QTest::addColumn<Corner>("corner");
    QTest::newRow("main menu as it starts") << Corner::AsStarted;
    QTest::newRow("main menu at the top left") << Corner::TopLeft;
    QTest::newRow("main menu at the top right") << Corner::TopRight;
    QTest::newRow("main menu at the bottom left") << Corner::BottomLeft;
    QTest::newRow("main menu at the bottom right") << Corner::BottomRight;
}

// Wherever the main menu stands, both sheets open wholly on the screen and
// leave its buttons in sight (where the screen has room for a sheet beside
// them; part of the main menu otherwise). Where the screen has room for the three side
// by side, nothing covers anything; where it has not, the second sheet leaves
// the first one's title bar in sight.
void WindowPlacesTest::sheetsStandClearOfTheMainMenu()
{
    QFETCH(Corner, corner);
    QVERIFY(closeSheet("gpa"));
    QVERIFY(closeSheet("GPA2"));
    QWidget *menu = runtime::Forms::find<shell::MainMenu>();
    QVERIFY(moveIntoCorner(menu, corner));
    QWidget *fourPoint = press("Command1", "gpa");
    QVERIFY(fourPoint);
    QWidget *fivePoint = press("Command2", "GPA2");
    QVERIFY(fivePoint);
    const QRect area = menu->screen()->availableGeometry();
    const QRect menuFrame = menu->frameGeometry();
    const QRect buttons = onScreen(menu->findChild<QWidget *>(QStringLiteral("Frame1")));
    const QRect four = fourPoint->frameGeometry();
    const QRect five = fivePoint->frameGeometry();
    qInfo("main menu %s, 4-point %s, 5-point %s", qPrintable(describe(menuFrame)), qPrintable(describe(four)),
          qPrintable(describe(five)));

    for (const QWidget *sheet : {fourPoint, fivePoint}) {
        const QRect frame = sheet->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(sheet->objectName() + " runs off the screen"));
        if (roomBeside(area, frame.size(), buttons))
            QVERIFY2(!frame.intersects(buttons), qPrintable(sheet->objectName() + " covers the main menu's buttons"));
        else
            QVERIFY2(!(QRegion(menuFrame) - frame).isEmpty(), qPrintable(sheet->objectName() + " hides the main menu"));
    }
    const bool roomForAll = area.width() >= menuFrame.width() + four.width() + five.width();
    if (roomForAll) {
        QVERIFY2(!four.intersects(menuFrame) && !five.intersects(menuFrame), "a sheet covers the main menu");
        QVERIFY2(!four.intersects(five), "the sheets cover each other");
    } else {
        QVERIFY2(!(QRegion(titleBar(fourPoint)) - five).isEmpty(),
                 "the 5-point sheet hides the 4-point one's title bar");
    }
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
