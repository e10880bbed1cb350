// SPDX-License-Identifier: GPL-3.0-or-later
// The two sheet windows as they open: controls, places, fonts, menus, the
// keyboard order, and a sheet that opens afresh after it was closed.

#include "sheet_fixture.h"

#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "sheet/controls.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>
#include <QPushButton>
#include <QRawFont>
#include <QTimer>

using namespace sheet;
using namespace sheettest;

// Opens real sheet windows through the fixture and compares their live widgets with values written
// out here. Most tests take the sheet kind from a data function, open a window of their own and
// read it without changing it. The menu, keyboard and reopening tests send keys or clicks first,
// and so depend on which widget has the focus. No window is handed from one test to the next; what
// they share is the font setup, done once before the first window is built.
class SheetWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window's accessibility table is built with it.
    void init() { testsupport::failOnAccessibilityWarnings(); }
    void initTestCase();
    // Qt Test pairs a data function with its test by the _data suffix and runs the test once per
    // row. The tests fed by addBothSheets fetch a column called kind, so the rows must provide one
    // under that name and type.
    void window_data() { addBothSheets(); }
    void window();
    void freshRows_data() { addBothSheets(); }
    void freshRows();
    void freshInputsAndResults_data() { addBothSheets(); }
    void freshInputsAndResults();
    void gradeLists_data() { addBothSheets(); }
    void gradeLists();
    void places_data();
    void places();
    void lines_data() { addBothSheets(); }
    void lines();
    void fonts_data();
    void fonts();
    void menus();
    void altOpensTheMenus();
    void altSentAgainKeepsTheMenuSelected();
    void keyboardOrder_data();
    void keyboardOrder();
    void F9DoesNothing();
    void closedSheetOpensAfresh_data() { addBothSheets(); }
    void closedSheetOpensAfresh();
};

// Runs once, before the first data row of the first test, so the substitutions are in place before
// a window resolves its fonts.
void SheetWindowTest::initTestCase()
{
    runtime::installFontSubstitutions();
}

// Checks the frame around the controls: caption, fixed size, title bar buttons, reading direction,
// first focus and the print timer at rest.
void SheetWindowTest::window()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    const SheetProfile &profile = SheetProfile::of(kind);
    QCOMPARE(sheet->objectName(), profile.windowName.toString());
    const QString caption = sheet->windowTitle();
    // The length counts UTF-16 units: 13 spaces, 8 colons, a space, 36 units of Arabic text, a
    // space and 8 colons make 67. Checked apart from the text, a lost or added space shows up as a
    // number, where two printed captions would look alike.
    QCOMPARE(caption.size(), 67);
    QVERIFY(caption.startsWith(QString(13, u' ') + QStringLiteral("::::::::")));
    QCOMPARE(caption, QStringLiteral("             :::::::: برنامج المعدل التراكمي لطلاب الجامعة ::::::::"));

    // The sheets differ by one pixel in width, so a client size taken from the other kind fails
    // here.
    const QSize client = kind == SheetKind::FourPoint ? QSize(442, 351) : QSize(441, 351);
    QCOMPARE(sheet->clientArea()->size(), client);
    // The menu bar takes its height from the style, so it is read and not written down. The client
    // area starts below it, and the window is that much taller than the 351 pixels of the client
    // area.
    QCOMPARE(sheet->clientArea()->y(), sheet->menuBar()->height());
    // Equal limits are what keep the user from resizing the window.
    QCOMPARE(sheet->minimumSize(), sheet->maximumSize());
    QCOMPARE(sheet->size(), QSize(client.width(), client.height() + sheet->menuBar()->height()));

    const Qt::WindowFlags flags = sheet->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(sheet->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(sheet->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});

    QCOMPARE(focusedControl(), QStringLiteral("Check1"));

    // The timer exists from the start with its interval set, but must not tick until something
    // starts it.
    QTimer *timer = sheet->printTimer();
    QCOMPARE(timer->objectName(), profile.printTimerName.toString());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(!timer->isActive());
}

// Checks the nine rows of an untouched sheet. Row 1 is ticked and open for input; rows 2 to 9 are
// unticked, with their fields locked but their switches still usable.
void SheetWindowTest::freshRows()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    for (int row = 1; row <= 9; ++row) {
        const QString at = QStringLiteral("row %1").arg(row);
        auto *check = named<QCheckBox>(sheet.get(), nameOf("Check", row));
        auto *name = named<QLineEdit>(sheet.get(), nameOf("Text", row));
        auto *grade = named<QComboBox>(sheet.get(), nameOf("Combo", row));
        // Control numbers follow from the row by a fixed offset. Row 3 has its name in Text3, its
        // hours in Text12, its grade points in Text23 and its points in p13. Text19 and Text20
        // fall between the hours and grade points ranges and belong to no row.
        auto *hours = named<QLineEdit>(sheet.get(), nameOf("Text", 9 + row));
        auto *gradePoints = named<QLineEdit>(sheet.get(), nameOf("Text", 20 + row));
        auto *points = named<QLabel>(sheet.get(), nameOf("p", 10 + row));
        QVERIFY2(check->isChecked() == (row == 1), qPrintable(at));
        QVERIFY2(check->isEnabled(), qPrintable(at));
        QVERIFY2(check->text().isEmpty(), qPrintable(at));
        // The casts give the braced list one element type; without them the loop would not
        // compile, as the fields are of two classes.
        for (QWidget *field : {static_cast<QWidget *>(name), static_cast<QWidget *>(grade),
                               static_cast<QWidget *>(hours)})
            QVERIFY2(field->isEnabled() == (row == 1), qPrintable(at + " " + field->objectName()));
        QCOMPARE(name->text(), QString());
        // This text stands in the list's edit field and is not one of its items; gradeLists()
        // finds the current index at -1 on the same fresh sheet.
        QCOMPARE(grade->currentText(), QStringLiteral("الدرجة"));
        QCOMPARE(hours->text(), QString());
        QCOMPARE(gradePoints->text(), QString());
        // The window is already shown, so a false isVisible() means the field itself is hidden.
        // The points label below is the opposite case: visible, but with nothing to show yet.
        QVERIFY2(!gradePoints->isVisible(), qPrintable(at));
        QCOMPARE(points->text(), QString());
        QVERIFY2(points->isVisible(), qPrintable(at));

        QCOMPARE(name->toolTip(), QStringLiteral("أدخل اسم المادة"));
        QCOMPARE(hours->toolTip(), row == 1 ? QStringLiteral("نقرتين متتاليتين لملء بقية المواد")
                                            : QStringLiteral("أدخل عدد ساعات المادة"));
        // The tool tip of the grade list differs in one place, row 1 of the five point sheet. The
        // hours tip above changes with the row alone, the same way on both sheets.
        const bool fiveFirst = row == 1 && kind == SheetKind::FivePoint;
        QCOMPARE(grade->toolTip(), fiveFirst ? QStringLiteral("اضغط F9 لملء بقية المواد")
                                             : QStringLiteral("اختر الدرجة"));
        QCOMPARE(name->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(hours->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(check->layoutDirection(), Qt::LeftToRight);
        // The colour is looked up under the role the check box paints its background with. It
        // reaches the screen only if the box also fills its background, hence the check that
        // follows.
        QCOMPARE(check->palette().color(check->backgroundRole()), sheet->palette().color(QPalette::Button));
        QVERIFY(check->autoFillBackground());
    }
}

// Checks what lies outside the rows: the two previous values, the button, and the result labels,
// which stay empty until there is something to show.
void SheetWindowTest::freshInputsAndResults()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    const bool four = kind == SheetKind::FourPoint;
    QCOMPARE(child<QLineEdit>(sheet.get(), "Text19")->text(), QStringLiteral("0.0"));
    QCOMPARE(child<QLineEdit>(sheet.get(), "Text20")->text(), QStringLiteral("0"));
    auto *calculate = child<QPushButton>(sheet.get(), "Command1");
    QCOMPARE(calculate->text(), QStringLiteral("احسب"));
    QCOMPARE(calculate->toolTip(), QStringLiteral("اضغط هنا لحساب المعدل"));
    QCOMPARE(calculate->layoutDirection(), Qt::RightToLeft);
    // The two captions read alike but have the stretching stroke at different letters, which makes
    // them different strings.
    QCOMPARE(child<QLabel>(sheet.get(), "Label3")->text(),
             four ? QStringLiteral("الساعات السـابقة") : QStringLiteral("الساعات السابقـة"));

    // The table is built anew for each sheet, as two entries depend on it: hours and points are
    // visible with a tool tip on the four point sheet, and hidden without one on the five point
    // sheet.
    const struct
    {
        const char *name;
        bool shown;
        QString toolTip;
    } results[] = {
        {"gpa", true, {}},
        {"mid_gpa", true, {}},
        {"hourss", true, {}},
        {"points_sum", true, {}},
        {"hours", four, four ? QStringLiteral("العبء") : QString()},
        {"points", four, four ? QStringLiteral("نقاط هذا الفصل") : QString()},
        {"subjects_sum", false, {}},
    };
    for (const auto &result : results) {
        auto *label = child<QLabel>(sheet.get(), result.name);
        QVERIFY2(label->text().isEmpty(), result.name);
        QVERIFY2(label->isVisible() == result.shown, result.name);
        QCOMPARE(label->toolTip(), result.toolTip);
    }
    auto *caption = child<QLabel>(sheet.get(), "subjects_nu");
    QCOMPARE(caption->text(), QStringLiteral("عـــدد المـــــــــواد :"));
    QVERIFY(!caption->isVisible());
}

// The order of the letters matters as much as the letters, since an index selects by position:
// index 4 is C+.
void SheetWindowTest::gradeLists()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    const QStringList letters{"A+", "A", "B+", "B", "C+", "C", "D+", "D", "F"};
    for (int row = 1; row <= 9; ++row) {
        auto *grade = named<QComboBox>(sheet.get(), nameOf("Combo", row));
        QStringList items;
        for (int i = 0; i < grade->count(); ++i)
            items << grade->itemText(i);
        QCOMPARE(items, letters);
        QVERIFY(grade->isEditable());
        // Without a completer, typing a letter is not extended to a matching item, and NoInsert
        // keeps typed text from being added to the list. The nine items therefore stay as they are
        // whatever the user types.
        QVERIFY(!grade->completer());
        QCOMPARE(grade->insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(grade->currentIndex(), -1);
    }
}

// Positions the sheets have in common are written once and added for both, so 21 controls give 42
// rows; Label3 adds one more for each sheet.
void SheetWindowTest::places_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    const struct
    {
        const char *name;
        QRect place;
    } both[] = {
        {"Check1", {408, 32, 17, 25}},    {"Check3", {408, 96, 33, 25}},
        {"Check5", {408, 160, 25, 17}},   {"Check7", {408, 216, 17, 33}},
        {"Check9", {408, 288, 17, 17}},   {"Text1", {312, 32, 89, 19}},
        {"Combo5", {240, 160, 57, 21}},   {"Text18", {176, 288, 49, 19}},
        {"Text21", {144, 40, 22, 25}},    {"Text22", {144, 64, 22, 25}},
        {"p19", {120, 288, 41, 17}},      {"Label2", {56, 32, 49, 33}},
        {"Text19", {8, 32, 49, 25}},      {"Text20", {8, 80, 49, 25}},
        {"Command1", {16, 120, 73, 25}},  {"gpa", {16, 176, 73, 41}},
        {"mid_gpa", {8, 224, 89, 33}},    {"points_sum", {16, 320, 81, 33}},
        {"subjects_sum", {256, 328, 105, 25}}, {"hours", {176, 328, 49, 25}},
        {"points", {112, 328, 57, 25}},
    };
    // The prefix keeps the row names apart, so a failure tells which sheet it came from.
    for (const auto &kind : {SheetKind::FourPoint, SheetKind::FivePoint}) {
        const char *sheet = kind == SheetKind::FourPoint ? "gpa " : "GPA2 ";
        for (const auto &control : both)
            QTest::addRow("%s%s", sheet, control.name) << kind << control.name << control.place;
    }
    // Label3 ends at the same right edge on both sheets, 48 + 57 = 105 and 56 + 49 = 105; the four
    // point caption reaches 8 pixels further left.
    QTest::newRow("gpa Label3") << SheetKind::FourPoint << "Label3" << QRect(48, 80, 57, 33);
    QTest::newRow("GPA2 Label3") << SheetKind::FivePoint << "Label3" << QRect(56, 80, 49, 33);
}

void SheetWindowTest::places()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    const auto sheet = openSheet(kind);
    QWidget *control = named<QWidget>(sheet.get(), name);
    // A geometry is relative to the parent widget, so the numbers mean a place in the client area
    // only once the parent is known to be that. Hidden controls have a geometry too and are
    // checked the same way.
    QCOMPARE(control->parentWidget(), sheet->clientArea());
    QCOMPARE(control->geometry(), place);
}

void SheetWindowTest::lines()
{
    QFETCH(SheetKind, kind);
    const auto sheet = openSheet(kind);
    // Each entry gives x and y of the start, then x and y of the end. QLine compares the ends in
    // order, so Line1 must run from x 440 to x 0; the same stroke stored from left to right would
    // fail.
    const struct
    {
        const char *name;
        QLine ends;
        int width;
    } expected[] = {
        {"Line5", {440, 0, 0, 0}, 3},     {"Line7", {0, 0, 168, 0}, 2},
        {"Line1", {440, 24, 0, 24}, 2},   {"Line2", {304, 0, 304, 352}, 2},
        {"Line3", {232, 0, 232, 352}, 2}, {"Line9", {112, 0, 112, 352}, 2},
        {"Line6", {0, 160, 112, 160}, 2}, {"Line8", {0, 176, 112, 176}, 2},
        {"Line10", {0, 208, 112, 208}, 2}, {"Line11", {0, 224, 112, 224}, 2},
        {"Line14", {112, 256, 0, 256}, 2}, {"Line13", {112, 272, 0, 272}, 2},
        {"Line15", {112, 304, 0, 304}, 2}, {"Line16", {112, 320, 0, 320}, 2},
        {"Line12", {112, 320, 440, 320}, 2},
    };
    for (const auto &line : expected) {
        auto *control = child<LineControl>(sheet.get(), line.name);
        QCOMPARE(control->ends(), line.ends);
        QCOMPARE(control->lineWidth(), line.width);
        // Line12 is the one line in the table expected to be hidden. QByteArray makes the
        // comparison go by the characters of the name; two plain char pointers would be compared
        // as addresses.
        QVERIFY2(control->isVisible() == (QByteArray(line.name) != "Line12"), line.name);
    }
    // Two lines share the name Line4 and differ by their index property. Keying them by index
    // makes the result independent of the order in which they are found, and a missing or surplus
    // line changes the map and fails.
    QMap<int, QLine> line4;
    for (auto *element : sheet->findChildren<LineControl *>(QStringLiteral("Line4")))
        line4.insert(element->property("index").toInt(), element->ends());
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    QCOMPARE(line4, (QMap<int, QLine>{{0, {168, 0, 168, 352}}, {1, {0, 0, 0, 352}}}));
}

// One control is picked for each font in use. The size column is a double, so the values must be
// too: 12.0 and not 12, since Qt Test checks the type of what is streamed in against the column.
void SheetWindowTest::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("navy");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("header font") << "Label1" << "MS Sans Serif" << 9.75 << false << Qt::RightToLeft;
    QTest::newRow("header font, bottom strip") << "subjects_nu" << "MS Sans Serif" << 9.75 << false
                                               << Qt::RightToLeft;
    QTest::newRow("caption font") << "Label2" << "MS Sans Serif" << 8.25 << false << Qt::RightToLeft;
    QTest::newRow("result font") << "gpa" << "Arial" << 20.25 << true << Qt::LeftToRight;
    QTest::newRow("value font") << "hours" << "MS Sans Serif" << 9.75 << true << Qt::LeftToRight;
    QTest::newRow("calculate button") << "Command1" << "Tahoma" << 12.0 << false << Qt::RightToLeft;
    QTest::newRow("default font") << "Text1" << "MS Sans Serif" << 8.25 << false << Qt::RightToLeft;
}

// The designed faces are not on the machine; what matters is that Arabic is
// drawn by the face named for the family, which has it and fits the boxes.
void SheetWindowTest::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, navy);
    QFETCH(Qt::LayoutDirection, direction);
    const auto sheet = openSheet(SheetKind::FourPoint);
    QWidget *control = named<QWidget>(sheet.get(), name);
    const QFont font = control->font();
    // A QFont goes on reporting the family it was asked for even when another face draws the text,
    // so this checks the request. The face itself is checked below through QRawFont.
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pointSizeF(), points);
    // Text1 is the one control in the table that is not bold.
    QCOMPARE(font.bold(), name != u"Text1");
    QCOMPARE(control->layoutDirection(), direction);
    // Comparing the outcome with the flag works both ways: a navy control must have this colour,
    // and the others must not.
    QCOMPARE(control->palette().color(QPalette::WindowText) == QColor(0, 0, 128), navy);

    // Asks for the face the font resolves to for Arabic, which can differ from the one used for
    // Latin letters. Arial must lead to Harmattan; MS Sans Serif and Tahoma must both lead to
    // DejaVu Sans Condensed.
    const QRawFont arabic = QRawFont::fromFont(font, QFontDatabase::Arabic);
    QCOMPARE(arabic.familyName(), family == u"Arial" ? QStringLiteral("Harmattan") : QStringLiteral("DejaVu Sans Condensed"));
    QVERIFY(arabic.supportsCharacter(QChar(0x0627)));
}

// Checks the menu bar by structure, names and texts; nothing is opened or triggered. The texts are
// compared whole, including the space at the end of the first title.
void SheetWindowTest::menus()
{
    const auto sheet = openSheet(SheetKind::FivePoint);
    QMenuBar *bar = sheet->menuBar();
    QCOMPARE(bar->layoutDirection(), Qt::RightToLeft);
    const QList<QAction *> menus = bar->actions();
    // A failed comparison leaves the test at once, so the count also guards the indexing that
    // follows.
    QCOMPARE(menus.size(), 2);
    QCOMPARE(menus[0]->menu()->objectName(), QStringLiteral("file"));
    QCOMPARE(menus[0]->text(), QStringLiteral("ملف "));
    QCOMPARE(menus[1]->menu()->objectName(), QStringLiteral("help"));
    QCOMPARE(menus[1]->text(), QStringLiteral("تعليمات"));
    // The first menu stands at the right edge.
    QVERIFY(bar->actionGeometry(menus[0]).x() > bar->actionGeometry(menus[1]).x());

    const QList<QAction *> file = menus[0]->menu()->actions();
    QCOMPARE(file.size(), 2);
    QCOMPARE(file[0]->objectName(), QStringLiteral("print"));
    QCOMPARE(file[0]->text(), QStringLiteral("طباعة"));
    QCOMPARE(file[1]->objectName(), QStringLiteral("exit"));
    QCOMPARE(file[1]->text(), QStringLiteral("خروج"));
    const QList<QAction *> help = menus[1]->menu()->actions();
    QCOMPARE(help.size(), 1);
    QCOMPARE(help[0]->objectName(), QStringLiteral("about"));
    QCOMPARE(help[0]->text(), QStringLiteral("حول"));
    for (QAction *item : file + help)
        QVERIFY(item->shortcut().isEmpty());
}

// A lone Alt selects the first menu, Enter opens it, and its items are
// reached by the arrows, with the focus back in the sheet after Escape.
void SheetWindowTest::altOpensTheMenus()
{
    // There is no focus widget until the window is active, so the wait has to come first. The
    // widget is remembered to check later that the focus returns to it.
    const auto sheet = openSheet(SheetKind::FourPoint);
    QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    QMenuBar *bar = sheet->menuBar();
    QMenu *file = bar->actions().at(0)->menu();

    // The press carries the Alt modifier and the release does not, as with a real key. No other
    // key may come between them, or it would no longer be a lone Alt.
    QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focused, Qt::Key_Alt);
    QCOMPARE(bar->activeAction(), bar->actions().at(0));
    QTest::keyClick(bar, Qt::Key_Return);
    // The menu opens and selects its first item in its own time, so both are waited for. Reading
    // the name of the active item before there is one would go through a null pointer.
    QTRY_VERIFY(file->isVisible());
    QTRY_VERIFY(file->activeAction());
    QCOMPARE(file->activeAction()->objectName(), QStringLiteral("print"));
    QTest::keyClick(file, Qt::Key_Down);
    QCOMPARE(file->activeAction()->objectName(), QStringLiteral("exit"));

    // Leaving takes two steps: the first Escape closes the open menu, the second goes to the bar,
    // ends its selection and gives the focus back to the sheet.
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(bar->activeAction(), nullptr);
}

// With a screen reader listening, Qt's accessibility bridge holds each key
// back and sends it again to the window once the reader let it pass. The
// lone Alt that selected the first menu, sent again, leaves it selected.
void SheetWindowTest::altSentAgainKeepsTheMenuSelected()
{
    const auto sheet = openSheet(SheetKind::FourPoint);
    QVERIFY(QTest::qWaitForWindowActive(sheet.get()));
    QWidget *focused = QApplication::focusWidget();
    QMenuBar *bar = sheet->menuBar();
    QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(focused, Qt::Key_Alt);
    QCOMPARE(bar->activeAction(), bar->actions().at(0));

    // These events are made by hand and sent to the native window object, the way the bridge
    // returns keys, while QTest delivers the first Alt to the focused widget. sendEvent() works at
    // once and does not take ownership, so they can live on the stack.
    QKeyEvent pressAgain(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent releaseAgain(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(sheet->windowHandle(), &pressAgain);
    QCoreApplication::sendEvent(sheet->windowHandle(), &releaseAgain);
    // A bar that took the repeated Alt for a new one and toggled would have no active action here.
    // Enter must then still open the menu, which shows the selection works as before.
    QCOMPARE(bar->activeAction(), bar->actions().at(0));
    QTest::keyClick(bar, Qt::Key_Return);
    QMenu *file = bar->actions().at(0)->menu();
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
}

// A ticked row adds three stops: its name, its grade list and its hours. The fresh sheet has 15
// stops, rows 2 and 7 bring it to 21, and all nine rows to 39. The stops do not follow the rows:
// Combo1 comes after Command1, while the other grade lists come before Text10.
void SheetWindowTest::keyboardOrder_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("order"); // from Check1 on, back to Check1
    QTest::newRow("fresh sheet") << QList<int>{}
                                 << QStringList{"Check2", "Check3", "Check4", "Check5", "Text1",
                                                "Check6", "Check7", "Check8", "Check9", "Text10",
                                                "Text19", "Text20", "Command1", "Combo1", "Check1"};
    QTest::newRow("rows 2 and 7 ticked")
        << QList<int>{2, 7}
        << QStringList{"Check2", "Check3", "Check4", "Check5", "Text1", "Text2", "Check6",
                       "Check7", "Text7", "Check8", "Check9", "Combo2", "Combo7", "Text10",
                       "Text11", "Text16", "Text19", "Text20", "Command1", "Combo1", "Check1"};
    QTest::newRow("every row ticked")
        << QList<int>{2, 3, 4, 5, 6, 7, 8, 9}
        << QStringList{"Check2", "Check3", "Check4", "Check5", "Text1", "Text2", "Text3",
                       "Text4", "Text5", "Check6", "Text6", "Check7", "Text7", "Check8",
                       "Text8", "Check9", "Text9", "Combo2", "Combo3", "Combo4", "Combo5",
                       "Combo6", "Combo7", "Combo8", "Combo9", "Text10", "Text11", "Text12",
                       "Text13", "Text14", "Text15", "Text16", "Text17", "Text18", "Text19",
                       "Text20", "Command1", "Combo1", "Check1"};
}

void SheetWindowTest::keyboardOrder()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, order);
    const auto sheet = openSheet(SheetKind::FourPoint);
    // Ticking unlocks the fields of a row, and Tab passes over locked ones. Row 1 is ticked from
    // the start, so it is not listed; clicking it would lock it.
    for (int row : ticked)
        click(named<QCheckBox>(sheet.get(), nameOf("Check", row)));
    // The clicks may have moved the focus, and the expected order counts from Check1.
    child<QCheckBox>(sheet.get(), "Check1")->setFocus();
    QStringList visited;
    // One Tab is sent for each expected stop, so the last must land on Check1 again and close the
    // ring. A stop too many or too few shifts the names after it and fails the comparison.
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusedControl();
    }
    QCOMPARE(visited, order);
}

// Row 2 is ticked and row 1 has hours, so a fill from row 1 would have a value to copy and an open
// row to receive it. After F9 the grade, the hours of row 2 in Text11 and the grade points of row
// 1 must all be as before.
void SheetWindowTest::F9DoesNothing()
{
    const auto sheet = openSheet(SheetKind::FivePoint);
    click(child<QCheckBox>(sheet.get(), "Check2"));
    auto *grade = child<QComboBox>(sheet.get(), "Combo1");
    auto *hours = child<QLineEdit>(sheet.get(), "Text10");
    hours->setText(QStringLiteral("3"));
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_F9);
    settle();
    QCOMPARE(grade->currentText(), QStringLiteral("الدرجة"));
    QCOMPARE(child<QLineEdit>(sheet.get(), "Text11")->text(), QString());
    QCOMPARE(sheet->record().rowText(FieldId::GradePoints, 1), QString());
}

void SheetWindowTest::closedSheetOpensAfresh()
{
    QFETCH(SheetKind, kind);
    const QString windowName = SheetProfile::of(kind).windowName.toString();
    // QPointer turns null when the window is destroyed, which lets the test watch for that; a
    // plain pointer would be left dangling after the close.
    QPointer<SheetWindow> first = showSheet(kind);
    QVERIFY(QTest::qWaitForWindowActive(first));
    click(child<QCheckBox>(first, "Check2"));
    child<QLineEdit>(first, "Text2")->setText(QStringLiteral("كيمياء"));
    // Showing a sheet that is already open must return the same window with its input kept, not
    // build a second one.
    QCOMPARE(showSheet(kind), first.data());
    QCOMPARE(child<QLineEdit>(first, "Text2")->text(), QStringLiteral("كيمياء"));
    QCOMPARE(runtime::Forms::find(windowName), first.data());

    QVERIFY(first->close());
    // The window need not be gone when close() returns, so its destruction is waited for before
    // the registry is asked. Otherwise the next showSheet() might still find the old window.
    QTRY_VERIFY(first.isNull());
    QVERIFY(!runtime::Forms::isLoaded(windowName));

    // The new window must have nothing from the first: the name typed in row 2 is gone, and the
    // row is unticked and locked again.
    QPointer<SheetWindow> second = showSheet(kind);
    QVERIFY(QTest::qWaitForWindowActive(second));
    QCOMPARE(child<QLineEdit>(second, "Text2")->text(), QString());
    QVERIFY(!child<QCheckBox>(second, "Check2")->isChecked());
    QVERIFY(!child<QLineEdit>(second, "Text2")->isEnabled());
    QCOMPARE(focusedControl(), QStringLiteral("Check1"));
    // Closing this one too and waiting for its end leaves no sheet loaded for what runs next.
    second->close();
    QTRY_VERIFY(second.isNull());
}

// Supplies main() with an application object. The test class is declared in this source and not in
// a header, so its generated meta-object code has to be included after it.
QTEST_MAIN(SheetWindowTest)
#include "test_sheet_window.moc"
