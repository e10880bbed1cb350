// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets as a screen reader finds them through QAccessible: names and
// roles of every control, descriptions that follow the tooltips, figures that
// read as they are shown now, hidden boxes that are not offered, and focus
// that walks the fields in the keyboard order.

#include "sheet_fixture.h"

#include "runtime/fonts.h"
#include "sheet/controls.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using namespace sheet;
using namespace sheettest;

// Checks the sheets through the accessible interfaces of their widgets, with no screen reader or
// bus involved. Most tests open a new sheet, bring it to a known state with calculateWorkedSheet
// or by ticking rows, and compare what accessible() returns for a control with the expected role,
// name, description, value or state. The expected names are built by the row and sheet helpers,
// which fill the table for both kinds of sheet. Declaring the role as a metatype lets it be a
// column of that table.
Q_DECLARE_METATYPE(QAccessible::Role)

namespace {

// The interface belongs to Qt's accessibility cache, so callers neither delete it nor keep it past
// the widget. A missing one ends the whole test program, which is why no caller checks for null.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Three subjects with 3, 3 and 2 hours and grades worth 4, 3 and 2.5, after
// 60 hours at 3.2; then the calculate button.
void calculateWorkedSheet(SheetWindow &window)
{
    // The subject names stay empty, unlike in fillWorkedSheet; the three rows are still counted as
    // subjects, as figuresReadAsShown expects.
    GradeSheet &record = window.record();
    const QString grades[] = {QStringLiteral("A+"), QStringLiteral("B"), QStringLiteral("C+")};
    const QString hours[] = {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2")};
    for (int row = 1; row <= 3; ++row) {
        switchRow(record, row, true);
        setGrade(record, row, grades[row - 1]);
        record.setRowText(FieldId::Hours, row, hours[row - 1]);
    }
    record.setText(FieldId::PreviousAverage, QStringLiteral("3.2"));
    record.setText(FieldId::PreviousHours, QStringLiteral("60"));
    click(child<QPushButton>(&window, "Command1"));
}

// Adds the five controls of one row. The numbers of a family are offset by row: row 1 has Check1,
// Text1, Combo1, Text10 and p11, row 9 has Text18 and p19. The hours boxes thus end just before
// Text19 and Text20, the boxes for the previous semesters.
void addRowControls(SheetKind kind, const char *sheetName, int row)
{
    const auto add = [&](const QString &objectName, QAccessible::Role role, const QString &name) {
        QTest::addRow("%s %s", sheetName, qPrintable(objectName)) << kind << objectName << role << name;
    };
    const QString n = QString::number(row);
    add(nameOf("Check", row), QAccessible::CheckBox, QStringLiteral("المادة ") + n);
    add(nameOf("Text", row), QAccessible::EditableText, QStringLiteral("اسم المادة ") + n);
    // A list's name ends on what its field shows, the grade once chosen.
    add(nameOf("Combo", row), QAccessible::ComboBox, QStringLiteral("درجة المادة ") + n + QStringLiteral("، الدرجة"));
    add(nameOf("Text", 9 + row), QAccessible::EditableText, QStringLiteral("ساعات المادة ") + n);
    add(nameOf("p", 10 + row), QAccessible::StaticText, QStringLiteral("نقاط المادة ") + n);
}

void addSheetControls(SheetKind kind, const char *sheetName)
{
    // The window's entry has an empty object name, which would leave its row without a telling
    // tag, so "window" stands in for it there. The empty name itself goes into the data, where
    // windowOrControl understands it.
    const auto add = [&](const char *objectName, QAccessible::Role role, const QString &name) {
        QTest::addRow("%s %s", sheetName, *objectName ? objectName : "window")
            << kind << QString::fromLatin1(objectName) << role << name;
    };
    // The scale changes only the window's expected title; the controls have the same names on both
    // sheets.
    const QString scale = kind == SheetKind::FourPoint ? QStringLiteral("4") : QStringLiteral("5");
    add("", QAccessible::Window,
        QStringLiteral("برنامج المعدل التراكمي لطلاب الجامعة، المعدل من ") + scale);
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        addRowControls(kind, sheetName, row);
    const auto title = QAccessible::StaticText;
    add("Label1", title, QStringLiteral("اسم المادة"));
    add("Label4", title, QStringLiteral("الدرجة"));
    add("Label5", title, QStringLiteral("الساعات"));
    add("Label9", title, QStringLiteral("النقاط"));
    add("Label6", title, QStringLiteral("ملاحظات"));
    add("Label2", title, QStringLiteral("المعدل السابق"));
    add("Text19", QAccessible::EditableText, QStringLiteral("المعدل السابق"));
    add("Label3", title, QStringLiteral("الساعات السابقة"));
    add("Text20", QAccessible::EditableText, QStringLiteral("الساعات السابقة"));
    add("Command1", QAccessible::Button, QStringLiteral("احسب"));
    // An empty name is an expectation too: this caption must stay silent, because the figure that
    // follows it in the table carries the title. The same holds for Label10, Label8, Label11 and
    // subjects_nu.
    add("Label7", title, QString());
    // Only the title is expected here, since the sheet is fresh and shows no figure yet. After a
    // calculation the figure is joined to it, as figuresReadAsShown checks.
    add("gpa", title, QStringLiteral("المعدل التراكمي"));
    add("Label10", title, QString());
    add("mid_gpa", title, QStringLiteral("المعدل الفصلي"));
    add("Label8", title, QString());
    add("hourss", title, QStringLiteral("مجموع الساعات"));
    add("Label11", title, QString());
    add("points_sum", title, QStringLiteral("مجموع النقاط"));
    add("subjects_nu", title, QString());
    add("subjects_sum", title, QStringLiteral("عدد المواد"));
    add("hours", title, QStringLiteral("العبء"));
    add("points", title, QStringLiteral("نقاط هذا الفصل"));
}

// An empty name stands for the window itself, which on the 4-point sheet
// shares its name "gpa" with a label.
QWidget *windowOrControl(QWidget *window, const QString &objectName)
{
    return objectName.isEmpty() ? window : named<QWidget>(window, objectName);
}

} // namespace

class SheetAccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window's accessibility table is built with it.
    void init() { testsupport::failOnAccessibilityWarnings(); }
    void initTestCase();

    void namesAndRoles_data();
    void namesAndRoles();
    void everyControlShownIsNamed_data() { addBothSheets(); }
    void everyControlShownIsNamed();
    void descriptionsAreTheToolTips_data();
    void descriptionsAreTheToolTips();
    void figuresReadAsShown_data();
    void figuresReadAsShown();
    void failedCalculationLeavesTitlesOnly();
    void hiddenBoxesAreNotOffered_data() { addBothSheets(); }
    void hiddenBoxesAreNotOffered();
    void focusWalksTheKeyboardOrder_data();
    void focusWalksTheKeyboardOrder();
};

void SheetAccessibilityTest::initTestCase()
{
    // Runs once before the first test, so the substitutions are in place before any sheet is
    // opened.
    runtime::installFontSubstitutions();
}

void SheetAccessibilityTest::namesAndRoles_data()
{
    // The column names and types must match the QFETCH lines of namesAndRoles, and the helpers
    // must stream their values in this order.
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    addSheetControls(SheetKind::FourPoint, "4-point");
    addSheetControls(SheetKind::FivePoint, "5-point");
}

void SheetAccessibilityTest::namesAndRoles()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, objectName);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    // Each row of the table gets a window of its own, so no state carries over from one control to
    // the next.
    const auto sheet = openSheet(kind);
    QAccessibleInterface *iface = accessible(windowOrControl(sheet.get(), objectName));
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// A control added to the window without a name would be read as a bare role.
void SheetAccessibilityTest::everyControlShownIsNamed()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    // A calculated sheet shows its result figures as well, so their names are checked along with
    // those of the inputs.
    calculateWorkedSheet(*sheet);
    const QList<QWidget *> widgets = sheet->findChildren<QWidget *>();
    // Counted so that the test cannot pass because the conditions below skipped nearly everything.
    int checked = 0;
    for (QWidget *widget : widgets) {
        // Leaves out children that are windows of their own, such as a list's popup, and widgets
        // hidden within the sheet. Lines and the menu bar are not asked for a name either.
        if (widget->window() != sheet.get() || !widget->isVisibleTo(sheet.get())
            || qobject_cast<LineControl *>(widget) || qobject_cast<QMenuBar *>(widget))
            continue;
        // The captions over figures leave the title to the figure, which
        // namesAndRoles checks.
        static const QStringList captions{QStringLiteral("Label7"), QStringLiteral("Label10"),
                                          QStringLiteral("Label8"), QStringLiteral("Label11"),
                                          QStringLiteral("subjects_nu")};
        if (widget == sheet->clientArea() || captions.contains(widget->objectName()))
            continue;
        const QAccessibleInterface *iface = accessible(widget);
        // Trimmed, so a name made only of spaces counts as missing.
        QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className()));
        ++checked;
    }
    // The rows and strips of a calculated sheet, and the lists' text fields.
    QVERIFY2(checked >= 70, qPrintable(QString::number(checked)));
}

void SheetAccessibilityTest::descriptionsAreTheToolTips_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<bool>("calculated");
    QTest::newRow("4-point fresh") << SheetKind::FourPoint << false;
    QTest::newRow("4-point calculated") << SheetKind::FourPoint << true;
    QTest::newRow("5-point fresh") << SheetKind::FivePoint << false;
    QTest::newRow("5-point calculated") << SheetKind::FivePoint << true;
}

// The calculation rewrites some tooltips ("العبء = 8"); the description
// follows them.
void SheetAccessibilityTest::descriptionsAreTheToolTips()
{
    QFETCH(SheetKind, kind);
    QFETCH(bool, calculated);
    const auto sheet = openSheet(kind);
    if (calculated)
        calculateWorkedSheet(*sheet);
    QStringList described;
    for (QWidget *widget : sheet->findChildren<QWidget *>()) {
        // A widget without a tooltip is not checked, whatever its description says.
        if (widget->toolTip().isEmpty())
            continue;
        QCOMPARE(accessible(widget)->text(QAccessible::Description), widget->toolTip());
        described << widget->objectName();
    }
    // These three must have been met in the loop; otherwise a sheet that lost its tooltips would
    // pass with nothing compared.
    QVERIFY(described.contains(QStringLiteral("Command1")));
    QVERIFY(described.contains(QStringLiteral("Combo1")));
    QVERIFY(described.contains(QStringLiteral("Text10")));
    // The subject count has a tooltip only once a calculation has been made, so it must be absent
    // from a fresh sheet's list.
    QCOMPARE(described.contains(QStringLiteral("subjects_sum")), calculated);
    // Pins the exact text for one figure, as the loop would accept any text that both sides share.
    // The 8 is the semester's hours, 3 + 3 + 2.
    if (kind == SheetKind::FourPoint)
        QCOMPARE(accessible(child<QLabel>(sheet.get(), "hours"))->text(QAccessible::Description),
                 calculated ? QStringLiteral(" العبء = 8") : QStringLiteral("العبء"));
}

// The figures follow from calculateWorkedSheet. The rows give 3 × 4 = 12, 3 × 3 = 9 and 2 × 2.5 =
// 5 points, 26 in all over 8 hours, hence 3.25. The previous 60 hours at 3.2 are worth 192 points,
// so the totals are 218 points over 68 hours, and 218 / 68 = 3.2058… is shown as 3.206.
void SheetAccessibilityTest::figuresReadAsShown_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // In the spoken name the digits after the decimal point stand apart, "2 0 6", so they are read
    // one by one; the value keeps the figure as shown.
    QTest::newRow("cumulative average") << "gpa" << QStringLiteral("المعدل التراكمي، 3 فاصل 2 0 6") << "3.206";
    QTest::newRow("semester average") << "mid_gpa" << QStringLiteral("المعدل الفصلي، 3 فاصل 2 5") << "3.25";
    QTest::newRow("total hours") << "hourss" << QStringLiteral("مجموع الساعات، 68") << "68";
    QTest::newRow("total points") << "points_sum" << QStringLiteral("مجموع النقاط، 218") << "218";
    QTest::newRow("semester hours") << "hours" << QStringLiteral("العبء، 8") << "8";
    QTest::newRow("semester points") << "points" << QStringLiteral("نقاط هذا الفصل، 26") << "26";
    QTest::newRow("subject count") << "subjects_sum" << QStringLiteral("عدد المواد، 3") << "3";
    QTest::newRow("row 1 points") << "p11" << QStringLiteral("نقاط المادة 1، 12") << "12";
    QTest::newRow("row 3 points") << "p13" << QStringLiteral("نقاط المادة 3، 5") << "5";
    // An unticked row shows 0 after the calculation, but like the other figures it has no value
    // before it.
    QTest::newRow("row 4 points, row unticked") << "p14" << QStringLiteral("نقاط المادة 4، 0") << "0";
}

// A reader hears the title with the figure shown now.
void SheetAccessibilityTest::figuresReadAsShown()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *label = named<QLabel>(sheet.get(), objectName);
    // The same interface is asked before and after the calculation, so it has to follow the label
    // and not keep what it first read.
    QAccessibleInterface *iface = accessible(label);
    QCOMPARE(iface->text(QAccessible::Value), QString());

    calculateWorkedSheet(*sheet);
    // Checks the label itself first, so a wrong calculation is told apart from a wrong reading of
    // a right one.
    QCOMPARE(label->text(), value);
    QCOMPARE(iface->role(), QAccessible::StaticText);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Value), value);
}

// A calculation that fails clears the results; nothing stale is read out.
void SheetAccessibilityTest::failedCalculationLeavesTitlesOnly()
{
    const auto sheet = openSheet(SheetKind::FourPoint);
    calculateWorkedSheet(*sheet);
    auto *average = child<QLabel>(sheet.get(), "gpa");
    // Without a figure here to begin with, finding none after the failure would prove nothing.
    QVERIFY(!average->text().isEmpty());
    // Empties the hours of all three rows; with the previous hours set to 0 below, the total is 0
    // and there is nothing to divide the points by.
    for (int row = 1; row <= 3; ++row)
        sheet->record().setRowText(FieldId::Hours, row, QString());
    sheet->record().setText(FieldId::PreviousHours, QStringLiteral("0"));
    click(child<QPushButton>(sheet.get(), "Command1"));
    QCOMPARE(average->text(), QString());
    QCOMPARE(accessible(average)->text(QAccessible::Name), QStringLiteral("المعدل التراكمي"));
    QCOMPARE(accessible(average)->text(QAccessible::Value), QString());
}

void SheetAccessibilityTest::hiddenBoxesAreNotOffered()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    // Starts at row 2 because row 1 is ticked on a fresh sheet, and a click would untick it.
    for (int row = 2; row <= GradeSheet::rowCount; ++row)
        click(named<QCheckBox>(sheet.get(), nameOf("Check", row)));
    calculateWorkedSheet(*sheet);
    // Text21 to Text29 must stay hidden even with every row ticked and results shown, the state in
    // which the most controls are in use. Being invisible is not enough: they must not be
    // focusable or have a name either.
    for (int box = 21; box <= 29; ++box) {
        QWidget *widget = named<QWidget>(sheet.get(), nameOf("Text", box));
        const QAccessible::State state = accessible(widget)->state();
        QVERIFY2(state.invisible, qPrintable(widget->objectName()));
        QVERIFY2(!state.focusable, qPrintable(widget->objectName()));
        QCOMPARE(accessible(widget)->text(QAccessible::Name), QString());
    }
}

void SheetAccessibilityTest::focusWalksTheKeyboardOrder_data()
{
    QTest::addColumn<bool>("everyRowTicked");
    QTest::addColumn<QStringList>("heard"); // from Check1 on, back to Check1
    // Builds the names of one family over a range of rows: rowNames(subject, 2, 5) gives four
    // names, "المادة 2" to "المادة 5". The last argument is what a list's field adds to its name.
    const auto rowNames = [](const QString &name, int first, int last, const QString &shown = {}) {
        QStringList names;
        for (int row = first; row <= last; ++row)
            names << name + QLatin1Char(' ') + QString::number(row) + shown;
        return names;
    };
    const QString noGradeYet = QStringLiteral("، الدرجة");
    const QString subject = QStringLiteral("المادة");
    const QString subjectName = QStringLiteral("اسم المادة");
    // Both walks end the same way: the previous semesters' boxes, the button, the grade list of
    // row 1 and Check1 again, which closes the circle.
    const QStringList inputs{QStringLiteral("المعدل السابق"), QStringLiteral("الساعات السابقة"),
                             QStringLiteral("احسب"), QStringLiteral("درجة المادة 1") + noGradeYet, QStringLiteral("المادة 1")};
    // Unticked rows offer only their check box, so the walk takes 15 Tabs: the nine check boxes,
    // row 1's name, hours and grade, the two previous boxes and the button.
    QTest::newRow("fresh sheet") << false
                                 << rowNames(subject, 2, 5) + rowNames(subjectName, 1, 1) + rowNames(subject, 6, 9)
                                        + rowNames(QStringLiteral("ساعات المادة"), 1, 1) + inputs;
    // With every row ticked the walk takes 39 Tabs, four controls for each of nine rows and the
    // three shared ones. The order is not row by row: check boxes 2 to 5 come before names 1 to 5,
    // and from row 6 on each check box is followed by its own name box.
    QStringList all = rowNames(subject, 2, 5) + rowNames(subjectName, 1, 5);
    for (int row = 6; row <= 9; ++row)
        all << rowNames(subject, row, row) << rowNames(subjectName, row, row);
    all << rowNames(QStringLiteral("درجة المادة"), 2, 9, noGradeYet) << rowNames(QStringLiteral("ساعات المادة"), 1, 9) << inputs;
    QTest::newRow("every row ticked") << true << all;
}

// What the window's accessible tree reports as focused after each Tab, as a
// screen reader follows it.
void SheetAccessibilityTest::focusWalksTheKeyboardOrder()
{
    QFETCH(bool, everyRowTicked);
    QFETCH(QStringList, heard);
    const auto sheet = openSheet(SheetKind::FourPoint);
    if (everyRowTicked) {
        for (int row = 2; row <= GradeSheet::rowCount; ++row)
            click(named<QCheckBox>(sheet.get(), nameOf("Check", row)));
    }
    // Set after the ticking, because those clicks may move the focus. The walk has to begin on
    // Check1 for the expected list to fit.
    child<QCheckBox>(sheet.get(), "Check1")->setFocus();
    QAccessibleInterface *window = accessible(sheet.get());
    QCOMPARE(window->focusChild()->text(QAccessible::Name), QStringLiteral("المادة 1"));
    QStringList names;
    for (qsizetype i = 0; i < heard.size(); ++i) {
        // Each Tab goes to whichever widget has the focus now, as a real key would. There are as
        // many Tabs as expected names, so the last one must come back to Check1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Asked again from the window after each Tab, so the answer comes from the tree and not
        // from the widget that was sent the key.
        QAccessibleInterface *focused = window->focusChild();
        QVERIFY(focused);
        QVERIFY2(focused->state().focused, qPrintable(focused->text(QAccessible::Name)));
        names << focused->text(QAccessible::Name);
    }
    // Compared as a whole at the end, so a control that is skipped, repeated or out of place fails
    // the test.
    QCOMPARE(names, heard);
}

QTEST_MAIN(SheetAccessibilityTest)
#include "test_sheet_accessibility.moc"
