// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility table on small windows of its own: the window and a
// control of the same name, figure labels and named lists, also when a screen
// reader had asked for a control before the table was applied.

#include "runtime/accessibility.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using runtime::AccessibleControl;

namespace {

// Builds a small window with a label and an editable list, applies an accessibility table to it
// and reads back what Qt reports to a screen reader. The constructor sets names and texts,
// describe() applies the table, and accessible() fetches the interface whose name, value, role and
// state are compared. Tests may ask for an interface before describe(), since Qt keeps the one it
// made first. The last two tests need no window: they pass texts straight to the functions that
// spell out figures and drop ornaments.
struct Window
{
    // Must stay the first member, because the label and the list take it as parent while they are
    // initialised. It also deletes them as its children.
    QWidget window;
    QLabel *figure = new QLabel(&window);
    QComboBox *list = new QComboBox(&window);

    Window()
    {
        window.setObjectName(QStringLiteral("gpa"));
        // The same name as the window, so the name alone does not tell the two apart.
        figure->setObjectName(QStringLiteral("gpa"));
        list->setObjectName(QStringLiteral("Combo1"));
        list->setEditable(true);
        list->addItems({QStringLiteral("A+"), QStringLiteral("A"), QStringLiteral("B+")});
        // Comes after addItems, since filling an empty list selects its first item and would put
        // A+ in the edit field.
        list->setEditText(QStringLiteral("الدرجة"));
    }

    void describe()
    {
        // The row with the empty name describes the window itself; "gpa" then means the label
        // only.
        runtime::applyAccessibility(window, {
            {QString(), QStringLiteral("النافذة")},
            {QStringLiteral("gpa"), QStringLiteral("المعدل التراكمي"), AccessibleControl::Figure},
            {QStringLiteral("Combo1"), QStringLiteral("درجة المادة 1")},
        });
    }
};

// Qt creates the interface at the first call, caches it and owns it, so callers must not delete
// it.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A mistake in a table the tests build is a warning of the program.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^accessibility: "))); }
    void windowAndControlOfOneName_data();
    void windowAndControlOfOneName();
    void figureReadsTitleAndFigure_data();
    void figureReadsTitleAndFigure();
    void listNameCarriesItsText();
    void spokenFigures_data();
    void spokenFigures();
    void ornamentsAreNotSpoken_data();
    void ornamentsAreNotSpoken();
};

void AccessibilityTest::windowAndControlOfOneName_data()
{
    QTest::addColumn<bool>("askedBefore");
    QTest::newRow("described first") << false;
    QTest::newRow("asked for before it was described") << true;
}

void AccessibilityTest::windowAndControlOfOneName()
{
    QFETCH(bool, askedBefore);
    Window w;
    // The results are dropped on purpose: asking is enough to make Qt create and keep interfaces
    // before the table is applied.
    if (askedBefore) {
        accessible(&w.window);
        accessible(w.figure);
        accessible(w.list);
    }
    w.describe();
    QCOMPARE(accessible(&w.window)->text(QAccessible::Name), QStringLiteral("النافذة"));
    QCOMPARE(accessible(w.figure)->text(QAccessible::Name), QStringLiteral("المعدل التراكمي"));
    // The list's name is its title, an Arabic comma and the current text.
    QCOMPARE(accessible(w.list)->text(QAccessible::Name), QStringLiteral("درجة المادة 1، الدرجة"));
    QCOMPARE(accessible(w.list)->role(), QAccessible::ComboBox);
    // The edit field inside the list gets the title without the grade.
    QCOMPARE(accessible(w.list->lineEdit())->text(QAccessible::Name), QStringLiteral("درجة المادة 1"));
}

void AccessibilityTest::figureReadsTitleAndFigure_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    // With no figure there is no comma either.
    QTest::newRow("empty: the title alone") << QString() << QStringLiteral("المعدل التراكمي");
    QTest::newRow("a figure, its point in words") << QStringLiteral("3.206") << QStringLiteral("المعدل التراكمي، 3 فاصل 2 0 6");
    QTest::newRow("a figure written again") << QStringLiteral("0") << QStringLiteral("المعدل التراكمي، 0");
}

void AccessibilityTest::figureReadsTitleAndFigure()
{
    QFETCH(QString, shown);
    QFETCH(QString, name);
    Window w;
    // An earlier figure that must not linger: it is there when the interface is first made and is
    // replaced after describe().
    w.figure->setText(QStringLiteral("9.99"));
    accessible(w.figure);
    w.describe();
    w.figure->setText(shown);
    QAccessibleInterface *iface = accessible(w.figure);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // The value keeps the figure as written, "3.206", while the name spells its point in words.
    QCOMPARE(iface->text(QAccessible::Value), shown);
    // Left empty, so that QLabel announces each new text as a new name.
    QCOMPARE(w.figure->accessibleName(), QString());
}

// A review of the window reads the names of lists: the name says the grade.
void AccessibilityTest::listNameCarriesItsText()
{
    Window w;
    w.list->setToolTip(QStringLiteral("اختر الدرجة"));
    w.describe();
    w.window.show();
    // The popup below needs a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QAccessibleInterface *iface = accessible(w.list);
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("الدرجة"));
    // Index 2 is B+. The interface fetched before this change must report the new text.
    w.list->setCurrentIndex(2);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("درجة المادة 1، B+"));
    QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("B+"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("اختر الدرجة"));
    QVERIFY(iface->state().editable);
    QVERIFY(!iface->state().expanded);

    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    // Opening may take some turns of the event loop, so the view is waited for before the expanded
    // state is read.
    QTRY_VERIFY(w.list->view()->isVisible());
    QVERIFY(iface->state().expanded);
    // Closes the popup before its window goes out of scope.
    w.list->hidePopup();
}

void AccessibilityTest::spokenFigures_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    // Digits after the point are read one by one, which keeps the leading zero: .085 becomes 0 8
    // 5.
    QTest::newRow("an average") << "3.085" << QStringLiteral("3 فاصل 0 8 5");
    QTest::newRow("a whole number") << "68" << "68";
    QTest::newRow("points") << "209.75" << QStringLiteral("209 فاصل 7 5");
    QTest::newRow("negative") << "-0.5" << QStringLiteral("-0 فاصل 5");
    // Just the point inside 3.1 changes; the comma and the whole number 68 stay.
    QTest::newRow("figures in a sentence")
        << QStringLiteral("المعدل التراكمي 3.1، مجموع الساعات 68")
        << QStringLiteral("المعدل التراكمي 3 فاصل 1، مجموع الساعات 68");
    QTest::newRow("a point that is no decimal point") << "a.b@example.com 3." << "a.b@example.com 3.";
    QTest::newRow("empty") << "" << "";
}

void AccessibilityTest::spokenFigures()
{
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QCOMPARE(runtime::spokenFigure(shown), spoken);
}

void AccessibilityTest::ornamentsAreNotSpoken_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    // The runs of marks go, and so does the stretching character inside the word. Blanks stay: two
    // outside and one inside each run make three on either side.
    QTest::newRow("an ornamented title")
        << QStringLiteral("  •·.·´¯`·.·• تنبيـه •·.·´¯`·.·•  ") << QStringLiteral("   تنبيه   ");
    QTest::newRow("blanks alone stay") << QStringLiteral("      خروج") << QStringLiteral("      خروج");
    // The point in 3.206 stays too, since this function does not spell out figures.
    QTest::newRow("single marks stay")
        << QStringLiteral("مراسلتي على : a.b@example.com، 3.206") << QStringLiteral("مراسلتي على : a.b@example.com، 3.206");
}

void AccessibilityTest::ornamentsAreNotSpoken()
{
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QCOMPARE(runtime::withoutOrnaments(shown), spoken);
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
