// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons of each window's title bar as an EWMH window manager offers
// them (icewm, which goes by the Motif hints and the size hints): what it
// lists in _NET_WM_ALLOWED_ACTIONS once it manages the window, and which
// windows it is asked to leave out of the taskbar.

#include "app/startup.h"
#include "shell/about_window.h"
#include "shell/main_menu.h"

#include "message_boxes.h"
#include "runtime/application.h"
#include "runtime/forms.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Starts the real program once under an X11 window manager, opens the main menu, both sheets and
// the about window, then reads each window's atom-list properties over Qt's own xcb connection and
// compares them with the expected buttons. initTestCase leaves the windows open and the later
// cases look them up by object name, so they depend on it having run. Waits go through qWaitFor,
// which keeps events flowing, with this limit in milliseconds.
constexpr int Patience = 15000;

xcb_connection_t *connection()
{
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t atom(const char *name)
{
    // The caller owns an xcb reply and releases it with free, hence the deleter. The 0 is
    // only_if_exists: the server creates a name it does not know yet.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection(),
                              xcb_intern_atom(connection(), 0, static_cast<quint16>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The names of the atoms in a property of the window, without their
// "_NET_WM_ACTION_" or "_NET_WM_STATE_" head.
QStringList atomNames(const QWidget *window, const char *property)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Reads from offset 0 at most 64 four-byte units, so up to 64 atoms, and leaves the property
    // in place.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection(), 0, id, atom(property), XCB_ATOM_ATOM, 0, 64);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection(), cookie, nullptr), &std::free);
    QStringList names;
    // A property that is not set comes back with format 0, so it gives an empty list just as a
    // failed request does.
    if (!reply || reply->format != 32)
        return names;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms.
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
        std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> name(
            xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atoms[i]), nullptr), &std::free);
        if (name) {
            const QString text = QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                                     xcb_get_atom_name_name_length(name.get()));
            // The leading underscore makes field 0 empty, so field 4 starts after the head:
            // _NET_WM_ACTION_MAXIMIZE_HORZ gives MAXIMIZE_HORZ, and _NET_WM_STATE_SKIP_TASKBAR
            // gives SKIP_TASKBAR.
            names << text.section(u'_', 4);
        }
    }
    return names;
}

QStringList allowedActions(const QWidget *window)
{
    // Each poll overwrites this list, so the one that ended the wait is returned. On a timeout the
    // placeholder text makes compare report CLOSE as missing.
    QStringList actions;
    // The window manager writes them once it manages the window.
    if (!QTest::qWaitFor([&] { return !(actions = atomNames(window, "_NET_WM_ALLOWED_ACTIONS")).isEmpty(); },
                         Patience))
        return {QStringLiteral("none at all")};
    return actions;
}

// The shown window of that name ("main", "gpa", "aboutus").
QWidget *loaded(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// Until the window manager has added its frame, both geometries are equal. Null counts as not
// standing, so a lookup's result can be passed straight in.
bool stands(const QWidget *window)
{
    return window && window->isVisible() && window->frameGeometry() != window->geometry();
}

// What the title bar of each window offers, and what it must not.
struct Buttons
{
    QStringList offered;
    QStringList notOffered;
};

// CLOSE is required and both maximize directions are forbidden for every window; only MINIMIZE
// changes sides with the argument.
Buttons expected(bool minimize)
{
    Buttons buttons{{QStringLiteral("CLOSE")}, {QStringLiteral("MAXIMIZE_HORZ"), QStringLiteral("MAXIMIZE_VERT")}};
    (minimize ? buttons.offered : buttons.notOffered) << QStringLiteral("MINIMIZE");
    return buttons;
}

// Empty means a match. Otherwise the text names each deviation and then the whole list: CLOSE and
// MINIMIZE against expected(false) give "MINIMIZE offered (CLOSE MINIMIZE)". Actions in neither
// list are ignored.
QString compare(const QStringList &actions, const Buttons &buttons)
{
    QStringList wrong;
    for (const QString &action : buttons.offered) {
        if (!actions.contains(action))
            wrong << action + QStringLiteral(" missing");
    }
    for (const QString &action : buttons.notOffered) {
        if (actions.contains(action))
            wrong << action + QStringLiteral(" offered");
    }
    return wrong.isEmpty() ? QString() : wrong.join(u", ") + QStringLiteral(" (") + actions.join(u' ') + u')';
}

} // namespace

class TitleBarButtonsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowsOfferTheDesignedButtons_data();
    void windowsOfferTheDesignedButtons();
    void messageBoxOffersCloseOnly();
};

void TitleBarButtonsTest::initTestCase()
{
    // Comes first because connection() dereferences the X11 interface, which Qt supplies only on
    // the xcb platform.
    QVERIFY(QGuiApplication::platformName() == u"xcb");
    app::startProgram();
    QVERIFY(QTest::qWaitFor(
        [] {
            auto *menu = runtime::Forms::find<shell::MainMenu>();
            // The frame alone is not enough: Command1 must be visible too, since it is clicked
            // next. The stands check also guards against a null menu.
            return stands(menu) && menu->findChild<QPushButton *>(QStringLiteral("Command1"))->isVisible();
        },
        Patience));
    auto *menu = runtime::Forms::find<shell::MainMenu>();
    menu->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    menu->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    QVERIFY(QTest::qWaitFor([] { return stands(loaded(QStringLiteral("gpa"))); }, Patience));
    QVERIFY(QTest::qWaitFor([] { return stands(loaded(QStringLiteral("GPA2"))); }, Patience));
    // The about window is opened from the 4-point sheet's menu, so that sheet has to stand first.
    loaded(QStringLiteral("gpa"))->findChild<QAction *>(QStringLiteral("about"))->trigger();
    QVERIFY(QTest::qWaitFor([] { return stands(runtime::Forms::find<shell::AboutWindow>()); }, Patience));
}

void TitleBarButtonsTest::windowsOfferTheDesignedButtons_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimize");
    QTest::addColumn<bool>("inTaskbar");
    QTest::newRow("main menu: minimize, no maximize") << "main" << true << true;
    QTest::newRow("4-point sheet: neither") << "gpa" << false << true;
    QTest::newRow("5-point sheet: neither") << "GPA2" << false << true;
    QTest::newRow("about: close only, not in the taskbar") << "aboutus" << false << false;
}

void TitleBarButtonsTest::windowsOfferTheDesignedButtons()
{
    QFETCH(QString, window);
    QFETCH(bool, minimize);
    QFETCH(bool, inTaskbar);
    const QWidget *shown = loaded(window);
    QVERIFY(shown);
    const QString wrong = compare(allowedActions(shown), expected(minimize));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // Read after allowedActions has waited for the window manager. A window without any state
    // atoms counts as being in the taskbar.
    QCOMPARE(!atomNames(shown, "_NET_WM_STATE").contains(QStringLiteral("SKIP_TASKBAR")), inTaskbar);
}

// The Exit command's question, looked at while it waits for its answer, then
// answered No.
void TitleBarButtonsTest::messageBoxOffersCloseOnly()
{
    // Starts as a failure, so a box that never appears fails the test instead of passing
    // unexamined.
    QString wrong = QStringLiteral("no message box");
    // Queued before the command is triggered, because trigger() does not return while the question
    // is open; the timer fires inside the box's own event loop.
    QTimer::singleShot(0, this, [&wrong] {
        QMessageBox *box = nullptr;
        if (!QTest::qWaitFor([&box] { return stands(box = boxtest::visibleMessageBox()); }, Patience))
            return;
        // The actions must be read before No is clicked, while the box is still a managed window.
        wrong = compare(allowedActions(box), expected(false));
        box->button(QMessageBox::No)->click();
    });
    loaded(QStringLiteral("gpa"))->findChild<QAction *>(QStringLiteral("exit"))->trigger();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    TitleBarButtonsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_title_bar_buttons.moc"
