// SPDX-License-Identifier: GPL-3.0-or-later
// The splash, the main menu and the about window as a screen reader finds
// them through QAccessible: names and roles of every control, and the main
// menu's buttons in the keyboard order.

#include "shell_windows_fixture.h"
#include "test_helpers.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

// Each test builds a real shell window, asks QAccessible for the interface of the window or of a
// control found by object name, and compares what that interface reports. Role, name and
// description are checked from a table, with one fresh window per row. The remaining tests look at
// what a table of fixed strings can't show: that the menu's list of controls is covered in full,
// that Tab moves the reported focus, and that the about text is reported as a value. Interfaces
// belong to Qt and are used here while their window is alive.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

using Window = shelltest::ShellWindow;

std::unique_ptr<QWidget> make(Window which)
{
    return shelltest::makeShellWindow(which);
}

// The search takes in nested children, so a button inside a frame is found from the window. A
// missing control ends the whole test program through qFatal instead of returning null, so callers
// use the result without a check.
QAccessibleInterface *accessible(QWidget *window, const QString &objectName)
{
    QWidget *widget = objectName.isEmpty() ? window : window->findChild<QWidget *>(objectName);
    if (!widget)
        qFatal("no control named %s", qPrintable(objectName));
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

// The alias names a type from another namespace, and the macro specialises a global Qt template,
// so it has to stand outside the unnamed namespace. The window column of the table depends on it.
Q_DECLARE_METATYPE(Window)

class ShellAccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window's accessibility table is built with it.
    void init() { testsupport::failOnAccessibilityWarnings(); }
    void namesAndRoles_data();
    void namesAndRoles();
    void everyMainMenuControlIsNamed();
    void focusWalksTheScaleButtons();
    void aboutTextIsItsValue();
};

void ShellAccessibilityTest::namesAndRoles_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("objectName"); // empty: the window itself
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString program = QStringLiteral("برنامج المعدل التراكمي");
    const QString ornament = QStringLiteral("زخرفة");
    QTest::newRow("splash: the picture's title and credit")
        << Window::Splash << QString() << QAccessible::Window << program << QStringLiteral("برمجة : Tarvolen");
    QTest::newRow("main menu") << Window::MainMenu << QString() << QAccessible::Window
                               << QStringLiteral("القائمة الرئيسية") << QString();
    QTest::newRow("main menu Frame1") << Window::MainMenu << "Frame1" << QAccessible::Grouping
                                      << QStringLiteral("اختر نوع المعدل") << QString();
    QTest::newRow("main menu Command1: 4") << Window::MainMenu << "Command1" << QAccessible::Button
                                           << QStringLiteral("المعدل من 4") << QString();
    QTest::newRow("main menu Command2: 5") << Window::MainMenu << "Command2" << QAccessible::Button
                                           << QStringLiteral("المعدل من 5") << QString();
    QTest::newRow("main menu Label1: title") << Window::MainMenu << "Label1" << QAccessible::StaticText << program
                                             << QString();
    QTest::newRow("main menu Label2: ornament") << Window::MainMenu << "Label2" << QAccessible::StaticText
                                                << ornament << QString();
    QTest::newRow("main menu Label3: ornament") << Window::MainMenu << "Label3" << QAccessible::StaticText
                                                << ornament << QString();
    QTest::newRow("main menu Label4: version") << Window::MainMenu << "Label4" << QAccessible::StaticText
                                               << QStringLiteral("Tarakumi، الإصدار 3، بناء 2/7/2007") << QString();
    QTest::newRow("about") << Window::About << QString() << QAccessible::Window << QStringLiteral("عن البرنامج")
                           << QString();
    QTest::newRow("about Text1") << Window::About << "Text1" << QAccessible::EditableText
                                 << QStringLiteral("عن البرنامج") << QString();
}

void ShellAccessibilityTest::namesAndRoles()
{
    QFETCH(Window, window);
    QFETCH(QString, objectName);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    // The window must outlive the interface queried from it, so it is held until the row ends.
    const std::unique_ptr<QWidget> shown = make(window);
    QAccessibleInterface *iface = accessible(shown.get(), objectName);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// A control added to the main menu without a name would be read as a bare
// role, or an ornament as a string of punctuation.
void ShellAccessibilityTest::everyMainMenuControlIsNamed()
{
    shell::MainMenu menu;
    const QList<QWidget *> controls = menu.controls();
    // Seven is the frame, two buttons and four labels that the table above names one by one. The
    // count also keeps the loop from passing on an empty list.
    QCOMPARE(controls.size(), 7);
    for (QWidget *control : controls) {
        const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
        // \p{L} matches a letter of any script, so Arabic names pass while a name made of dots and
        // accents alone fails.
        QVERIFY2(name.contains(QRegularExpression(QStringLiteral("\\p{L}"))), qPrintable(control->objectName()));
    }
}

void ShellAccessibilityTest::focusWalksTheScaleButtons()
{
    shell::MainMenu menu;
    menu.show();
    // Keyboard focus needs an active window; without it focusWidget() below could be null.
    QVERIFY(QTest::qWaitForWindowActive(&menu));
    menu.findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&menu);
    QStringList heard{window->focusChild()->text(QAccessible::Name)};
    // Two Tabs go from 4 to 5 and back to 4, which shows that no other control stands in the Tab
    // cycle.
    for (int i = 0; i < 2; ++i) {
        // The key goes to whichever widget has focus now, so it is looked up again on each round.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(window->focusChild()->state().focused);
        heard << window->focusChild()->text(QAccessible::Name);
    }
    QCOMPARE(heard, (QStringList{QStringLiteral("المعدل من 4"), QStringLiteral("المعدل من 5"),
                                 QStringLiteral("المعدل من 4")}));
}

void ShellAccessibilityTest::aboutTextIsItsValue()
{
    shell::AboutWindow about;
    QAccessibleInterface *text = accessible(&about, QStringLiteral("Text1"));
    QVERIFY(text->state().focusable);
    QVERIFY(!text->state().readOnly);
    // The name row for Text1 holds a short title; the text itself is read through Value, and both
    // must be present.
    const QString value = text->text(QAccessible::Value);
    QVERIFY2(value.startsWith(QStringLiteral("برنامج المعدل التراكمي")), qPrintable(value));
    QVERIFY(value.contains(QStringLiteral("برمجة : Tarvolen")));
}

QTEST_MAIN(ShellAccessibilityTest)
#include "test_shell_accessibility.moc"
