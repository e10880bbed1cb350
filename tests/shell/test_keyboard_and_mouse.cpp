// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and the mouse as the user meets them, in child processes that
// run the real start-up: the control that has the focus when the main menu's
// animation has ended, Enter on the command buttons, keys typed faster than
// the program reads them, the wheel over the grade lists.
//
// The same test runs offscreen and on a private X display with a window
// manager; there the keys and the mouse come from the X server (xdotool), to
// whatever window the window manager has activated.

#include "program_driver.h"
#include "sheet_fixture.h"

#include "app/startup.h"

#include "runtime/application.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using program_driver::say;
using program_driver::window;

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

void xdotool(const QStringList &arguments)
{
    if (QProcess::execute(QStringLiteral("xdotool"), arguments) != 0)
        qFatal("xdotool %s failed", qPrintable(arguments.join(u' ')));
}

// On X11 each action is followed by a key that nothing of the program uses,
// kept from the program's windows: the X server delivers input in order, so
// once this key has arrived, all that was sent before it has arrived too.
class SentinelKey : public QObject
{
public:
    static constexpr const char *xName = "F12";
    int arrived = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (key->key() != Qt::Key_F12)
            return false;
        if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
            ++arrived;
        return true;
    }
};

SentinelKey &sentinel()
{
    static SentinelKey *const key = [] {
        auto *filter = new SentinelKey;
        qApp->installEventFilter(filter);
        return filter;
    }();
    return *key;
}

// Lets what the X server or the window system has queued arrive and run.
void settle()
{
    if (onX11()) {
        const int before = sentinel().arrived;
        xdotool({QStringLiteral("key"), QString::fromLatin1(SentinelKey::xName)});
        if (!QTest::qWaitFor([before] { return sentinel().arrived > before; }, 10000))
            qFatal("the key after the others did not arrive from the X server");
    }
    sheettest::settle();
}

// The name of the control that has the focus, or of its nearest named owner.
QString focused()
{
    const QString name = sheettest::focusedControl();
    return name.isEmpty() ? QStringLiteral("nothing") : name;
}

struct Key
{
    const char *xName;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Key Keys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"KP_Enter", Qt::Key_Enter, Qt::KeypadModifier},
    {"space", Qt::Key_Space, Qt::NoModifier},
    {"Tab", Qt::Key_Tab, Qt::NoModifier},
};

// One key to whatever has the keyboard focus.
void press(const QByteArray &name)
{
    const auto key = std::find_if(std::begin(Keys), std::end(Keys),
                                  [&name](const Key &k) { return name == k.xName; });
    if (key == std::end(Keys))
        qFatal("no key %s", name.constData());
    if (onX11())
        xdotool({QStringLiteral("key"), QString::fromLatin1(key->xName)});
    else
        QTest::keyClick(QApplication::focusWidget(), key->key, key->modifiers);
    settle();
}

// Every key of the text in the queue before the program handles the first:
// xdotool runs while this process waits for it.
void typeFast(const QString &text)
{
    if (onX11()) {
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("--"), text});
    } else {
        sheettest::postKeys(QApplication::focusWidget(), text);
    }
    settle();
}

// An X pointer button (1 the left one, 5 the wheel towards the user) pressed
// over the widget's centre.
void xdotoolButtonOver(const QWidget *widget, const char *button)
{
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QString::fromLatin1(button)});
}

void click(QWidget *widget)
{
    if (onX11()) {
        xdotoolButtonOver(widget, "1");
    } else {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    settle();
}

// One notch of the wheel towards the user, over the widget.
void wheelDownOver(QWidget *widget)
{
    if (onX11()) {
        xdotoolButtonOver(widget, "5");
    } else {
        sheettest::wheelOver(widget, -1);
    }
    settle();
}

QWidget *openFourPointSheet()
{
    program_driver::clickMainMenuButton("Command1");
    QWidget *sheet = window("gpa");
    if (!sheet || !QTest::qWaitForWindowActive(sheet))
        qFatal("the 4-point sheet did not become active");
    settle();
    return sheet;
}

QString openSheets()
{
    QStringList open;
    for (const char *name : {"gpa", "GPA2"})
        if (window(name))
            open << QString::fromLatin1(name);
    return open.isEmpty() ? QStringLiteral("none") : open.join(u' ');
}

// Each scenario starts once the main menu stands and says what it saw.
void play(const QByteArray &scenario)
{
    if (onX11() && !QTest::qWaitForWindowActive(window("main")))
        qFatal("the window manager did not activate the main menu");
    if (scenario.startsWith("keys:")) {
        say(QStringLiteral("focus on %1").arg(focused()));
        for (const QByteArray &key : scenario.mid(5).split(',')) {
            press(key);
            for (const char *name : {"gpa", "GPA2"})
                if (QWidget *sheet = window(name); sheet && !QTest::qWaitForWindowActive(sheet))
                    qFatal("the sheet did not become active");
            say(QStringLiteral("%1: focus on %2, sheets open: %3").arg(QString::fromLatin1(key), focused(), openSheets()));
            if (window("gpa") || window("GPA2"))
                break;
        }
    } else if (scenario == "fast-typing") {
        QWidget *sheet = openFourPointSheet();
        for (const char *field : {"Text19", "Text20"}) {
            for (const QString &typed : {QStringLiteral("-5"), QStringLiteral(".5"), QStringLiteral("3a5")}) {
                click(sheettest::child<QLineEdit>(sheet, field));
                typeFast(typed);
                say(QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(field), typed,
                                                    sheettest::child<QLineEdit>(sheet, field)->text()));
            }
        }
    } else if (scenario == "sheet") {
        QWidget *sheet = openFourPointSheet();
        auto *grade = sheettest::child<QComboBox>(sheet, "Combo1");
        grade->setCurrentIndex(1);
        click(sheettest::child<QLineEdit>(sheet, "Text1"));
        wheelDownOver(grade);
        say(QStringLiteral("wheel over the unfocused list: %1, focus on %2").arg(grade->currentText(), focused()));
        grade->setFocus();
        wheelDownOver(grade);
        say(QStringLiteral("wheel over the focused list: %1").arg(grade->currentText()));
        click(sheettest::child<QLineEdit>(sheet, "Text10"));
        typeFast(QStringLiteral("3"));
        press("Return");
        say(QStringLiteral("Return in the hours: count \"%1\"").arg(sheettest::child<QLabel>(sheet, "subjects_sum")->text()));
        sheettest::child<QPushButton>(sheet, "Command1")->setFocus();
        press("KP_Enter");
        say(QStringLiteral("keypad Enter on the calculate button: count \"%1\"")
                .arg(sheettest::child<QLabel>(sheet, "subjects_sum")->text()));
    }
    say(QStringLiteral("done"));
    runtime::endNow();
}

int runProgram(const QByteArray &scenario, int argc, char **argv)
{
    runtime::Application app(argc, argv);
    app::startProgram();
    program_driver::whenMainMenuStands([scenario] { play(scenario); });
    app.exec();
    say(QStringLiteral("the program ended by itself"));
    return 1;
}

} // namespace

class TestKeyboardAndMouse : public QObject
{
    Q_OBJECT

private slots:
    void asTheUserMeetsThem_data();
    void asTheUserMeetsThem();
};

void TestKeyboardAndMouse::asTheUserMeetsThem_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QByteArray>("output");
    const QByteArray first("focus on Command1\n");
    QTest::newRow("Tab goes from 4 to 5 and back; Return on 5 opens the 5-point sheet")
        << "keys:Tab,Tab,Tab,Return"
        << first + "Tab: focus on Command2, sheets open: none\nTab: focus on Command1, sheets open: none\n"
                   "Tab: focus on Command2, sheets open: none\nReturn: focus on Check1, sheets open: GPA2\ndone\n";
    QTest::newRow("Return on the first focus opens the 4-point sheet")
        << "keys:Return" << first + "Return: focus on Check1, sheets open: gpa\ndone\n";
    QTest::newRow("keypad Enter on the first focus opens the 4-point sheet")
        << "keys:KP_Enter" << first + "KP_Enter: focus on Check1, sheets open: gpa\ndone\n";
    QTest::newRow("Space on the first focus opens the 4-point sheet")
        << "keys:space" << first + "space: focus on Check1, sheets open: gpa\ndone\n";
    QTest::newRow("keys typed faster than read are kept in order")
        << "fast-typing"
        << QByteArray("Text19 -5: 5\nText19 .5: 5\nText19 3a5: 35\nText20 -5: 5\nText20 .5: 5\nText20 3a5: 35\ndone\n");
    QTest::newRow("the wheel needs the focus; Enter clicks the calculate button only")
        << "sheet"
        << QByteArray("wheel over the unfocused list: A, focus on Text1\nwheel over the focused list: B+\n"
                      "Return in the hours: count \"\"\n"
                      "keypad Enter on the calculate button: count \"1\"\ndone\n");
}

void TestKeyboardAndMouse::asTheUserMeetsThem()
{
    QFETCH(QString, scenario);
    QFETCH(QByteArray, output);
    const program_driver::ChildRun run = program_driver::runChild({QStringLiteral("--program"), scenario}, 60000);
    QVERIFY2(run.finished, run.output.constData());
    QVERIFY2(!run.crashed && run.exitCode == 0, (run.output + run.errors.right(4000)).constData());
    QCOMPARE(run.output, output);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--program") == 0)
        return runProgram(argv[2], argc, argv);
    QCoreApplication app(argc, argv);
    TestKeyboardAndMouse test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_keyboard_and_mouse.moc"
