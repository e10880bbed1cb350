// SPDX-License-Identifier: GPL-3.0-or-later
// Filling a sheet in through its controls, as a person does: row switches,
// grades, fill-down, the two numeric inputs, and a calculation.

#include "sheet_fixture.h"

#include "runtime/fonts.h"
#include "runtime/numbers.h"
#include "sheet/controls.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"

#include <QAbstractItemView>
#include <QMimeData>
#include <QSignalSpy>
#include <QWindow>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QClipboard>

#include <limits>

using namespace sheet;
using namespace sheettest;

namespace {

// The grade points of a row stand in a text box numbered twenty above it: row 1 in Text21, row 3
// in Text23. The hours follow the same scheme at 9 + row, so Text10 belongs to row 1, and the
// points a calculation gives a row are in the labels at 10 + row, p11 onwards.
QString gradePoints(SheetWindow &sheet, int row)
{
    return named<QLineEdit>(&sheet, nameOf("Text", 20 + row))->text();
}

// Sends Ctrl+A and lets the event loop settle. It takes a plain QWidget because the tests hand it
// both line edits and editable grade lists; text typed next replaces the whole selection.
void selectAll(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    settle();
}

// Picks an entry the way a hand does: open the popup, wait until its window is on screen, click
// the middle of the entry. The item counts from 0. The wait has to come before visualRect, since
// the list has no final geometry until it is shown. A failing QVERIFY returns from this helper
// only, and the calling test goes on with its next statement.
void chooseFromList(QComboBox *combo, int item)
{
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QRect itemRect = list->visualRect(list->model()->index(item, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
    settle();
    // A click that missed the entry would leave the popup open, so a closed list is part of the
    // proof that the choice was made.
    QVERIFY(!list->isVisible());
}

// Writes down what a label shows each time it is painted.
class PaintRecorder : public QObject
{
public:
    // The label is watched, not owned. The recorder is declared after the sheet in its test, so it
    // is destroyed first, and a QObject that goes away drops out of the filters it was installed
    // on.
    explicit PaintRecorder(QLabel *label) : m_label(label) { label->installEventFilter(this); }
    QStringList painted;

protected:
    // Runs just before the label handles its paint event and notes the text about to be drawn. Two
    // text changes with no paint between them leave one entry, so the list tells values that
    // reached the screen from values that were merely set. Returning false lets the label paint as
    // usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            painted << m_label->text();
        return false;
    }

private:
    QLabel *m_label;
};

// Digits in another script: each of 0..9 moved to the script's zero, and the
// decimal point replaced.
QString inScript(const QString &latin, char16_t zero, char16_t point)
{
    // Each digit keeps its distance from zero: with zero U+0660 and point U+066B, "3.2" becomes
    // U+0663 U+066B U+0662. The subtraction of '0' needs Latin digits as input, although isDigit
    // also accepts those of other scripts. Characters other than digits and the point pass through
    // unchanged.
    QString text;
    for (const QChar c : latin) {
        if (c.isDigit())
            text += QChar(char16_t(zero + (c.unicode() - u'0')));
        else
            text += c == u'.' ? QChar(point) : c;
    }
    return text;
}

// A drag of the text from elsewhere, entered over the widget and let go
// there, as the platform delivers it to the window. True if any control of
// the window took the drag.
bool dropText(QWidget *widget, const QString &text)
{
    // The events go to the native window and not to the widget, so that Qt itself looks for the
    // control under the point and asks it whether it accepts drops. The window handle exists only
    // once the window has been created, so the sheet must be open by now.
    QWindow *window = widget->window()->windowHandle();
    // The centre of the widget goes through global coordinates into those of the window, which is
    // what a drag event sent to a window carries.
    const QPoint at = window->mapFromGlobal(widget->mapToGlobal(widget->rect().center()));
    QMimeData data;
    data.setText(text);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // The answer to the move is kept before the drop is sent. The drop follows even when the move
    // was refused, so a control that ignores the move and still takes the drop is found as well.
    // sendEvent returns only after delivery, so the mime data on the stack lives long enough.
    const bool taken = move.isAccepted();
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
    settle();
    return taken || drop.isAccepted();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner ending
// in _data once for each row of that table. A new test must be declared here to run at all. Each
// test opens a sheet of its own, so nothing typed in one reaches the next.
class SheetEditingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowSwitchByMouseAndSpace();
    void firstRowSwitchOnlyCounts();
    void gradeChosenWithTheMouse_data();
    void gradeChosenWithTheMouse();
    void gradeChosenWithArrowKeys_data();
    void gradeChosenWithArrowKeys();
    void typedGrades_data();
    void typedGrades();
    void fillDownByDoubleClick_data();
    void fillDownByDoubleClick();
    void inputFilter_data();
    void inputFilter();
    void filterNeverDeletesInAnotherField();
    void queuedKeysKeepTheirOrder_data();
    void queuedKeysKeepTheirOrder();
    void pasteIsTakenBackInOneChange_data();
    void pasteIsTakenBackInOneChange();
    void keyQueuedBehindAPaste();
    void pasteEndsWhereOneBackspaceAtATimeEnds_data();
    void pasteEndsWhereOneBackspaceAtATimeEnds();
    void undoAfterATakenBackPaste();
    void wheelChangesOnlyTheFocusedGradeList_data();
    void wheelChangesOnlyTheFocusedGradeList();
    void fieldsTakeNoDrops_data();
    void fieldsTakeNoDrops();
    void enterInFieldsClicksNothing_data();
    void enterInFieldsClicksNothing();
    void enterClicksTheFocusedCalculateButton_data();
    void enterClicksTheFocusedCalculateButton();
    void inputClearing_data();
    void inputClearing();
    void clickThatOnlyMovesTheCaretClears();
    void keyboardFocusDoesNotClear();
    void longPastesAreKept_data();
    void longPastesAreKept();
    void workedSheet_data();
    void workedSheet();
    void freshSheetCalculatedAtOnce();
};

void SheetEditingTest::initTestCase()
{
    // Qt Test calls this slot once before the others, so the substitutions are in place before the
    // first sheet is opened.
    runtime::installFontSubstitutions();
}

// Follows row 3 through on, filled in, off and on again. Switching off empties the hours alone;
// the name, the grade and its points stay, though their controls are disabled. Switching on again
// brings back the name but not the hours.
void SheetEditingTest::rowSwitchByMouseAndSpace()
{
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *check = child<QCheckBox>(sheet.get(), "Check3");
    auto *name = child<QLineEdit>(sheet.get(), "Text3");
    auto *grade = child<QComboBox>(sheet.get(), "Combo3");
    auto *hours = child<QLineEdit>(sheet.get(), "Text12");

    // Far from the indicator, near the box's other edge.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 2, check->height() / 2));
    QVERIFY(check->isChecked());
    QVERIFY(name->isEnabled() && grade->isEnabled() && hours->isEnabled());
    // Row 4 must stay disabled: a switch acts on its own row and not on the ones below it.
    QVERIFY(!child<QLineEdit>(sheet.get(), "Text4")->isEnabled());

    name->setFocus();
    typeKeys(name, QStringLiteral("فيزياء"));
    grade->setFocus();
    // The grade list starts with a placeholder text in it. Without the selection the B would be
    // added to that text, and the result would match no grade.
    selectAll(grade);
    typeKeys(grade, QStringLiteral("B"));
    hours->setFocus();
    typeKeys(hours, QStringLiteral("3"));
    QCOMPARE(gradePoints(*sheet, 3), QStringLiteral("3"));

    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(!check->isChecked());
    QVERIFY(!name->isEnabled() && !grade->isEnabled() && !hours->isEnabled());
    QCOMPARE(hours->text(), QString());
    QCOMPARE(name->text(), QStringLiteral("فيزياء"));
    QCOMPARE(grade->currentText(), QStringLiteral("B"));
    QCOMPARE(gradePoints(*sheet, 3), QStringLiteral("3"));
    // The record must agree with the controls, so the state is read there too and not just from
    // the check box.
    QCOMPARE(sheet->record().check(3), 0);

    QTest::keyClick(check, Qt::Key_Space);
    QVERIFY(name->isEnabled() && hours->isEnabled());
    QCOMPARE(name->text(), QStringLiteral("فيزياء"));
    QCOMPARE(hours->text(), QString());
}

// Row 1 differs from the others: it is on when the sheet opens, and switching it off changes the
// recorded check to 0 but leaves the controls enabled and the hours in place. Row 3 in the test
// above loses its hours at the same step.
void SheetEditingTest::firstRowSwitchOnlyCounts()
{
    const auto sheet = openSheet(SheetKind::FivePoint);
    auto *hours = child<QLineEdit>(sheet.get(), "Text10");
    hours->setFocus();
    typeKeys(hours, QStringLiteral("3"));
    click(child<QCheckBox>(sheet.get(), "Check1"));
    QCOMPARE(sheet->record().check(1), 0);
    QVERIFY(child<QLineEdit>(sheet.get(), "Text1")->isEnabled());
    QVERIFY(child<QComboBox>(sheet.get(), "Combo1")->isEnabled());
    QVERIFY(hours->isEnabled());
    QCOMPARE(hours->text(), QStringLiteral("3"));
}

void SheetEditingTest::gradeChosenWithTheMouse_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("points");
    // Items count from 0 with A+ first, so 1 is A and 8 is F. The same letter has different points
    // on the two sheets, down to F, which is worth 0 on one and 1 on the other.
    QTest::newRow("A on the 4-point sheet") << SheetKind::FourPoint << 1 << 1 << "A" << "3.75";
    QTest::newRow("A on the 5-point sheet") << SheetKind::FivePoint << 1 << 1 << "A" << "4.75";
    QTest::newRow("F on the 4-point sheet") << SheetKind::FourPoint << 2 << 8 << "F" << "0";
    QTest::newRow("F on the 5-point sheet") << SheetKind::FivePoint << 2 << 8 << "F" << "1";
}

void SheetEditingTest::gradeChosenWithTheMouse()
{
    QFETCH(SheetKind, kind);
    QFETCH(int, row);
    QFETCH(int, item);
    QFETCH(QString, letter);
    QFETCH(QString, points);
    const auto sheet = openSheet(kind);
    // Row 1 can be edited from the start. The others are disabled until their box is ticked, and a
    // disabled list would open no popup.
    if (row > 1)
        click(named<QCheckBox>(sheet.get(), nameOf("Check", row)));
    auto *grade = named<QComboBox>(sheet.get(), nameOf("Combo", row));
    chooseFromList(grade, item);
    QCOMPARE(grade->currentText(), letter);
    // The letter is checked in the control and in the record, and then the points that follow from
    // it, so a choice that reaches only one of them fails.
    QCOMPARE(sheet->record().rowText(FieldId::Grade, row), letter);
    QCOMPARE(gradePoints(*sheet, row), points);
}

void SheetEditingTest::gradeChosenWithArrowKeys_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("first");  // after Down from the placeholder
    QTest::addColumn<QString>("second"); // after another Down
    QTest::newRow("4-point") << SheetKind::FourPoint << "4" << "3.75";
    QTest::newRow("5-point") << SheetKind::FivePoint << "5" << "4.75";
}

void SheetEditingTest::gradeChosenWithArrowKeys()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const auto sheet = openSheet(kind);
    auto *grade = child<QComboBox>(sheet.get(), "Combo1");
    grade->setFocus();
    // No item is current while the placeholder shows, so the first Down lands on item 0, A+, and
    // the second on item 1, A. The Up at the end shows that the points follow in both directions.
    QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(grade->currentText(), QStringLiteral("A+"));
    QCOMPARE(gradePoints(*sheet, 1), first);
    QTest::keyClick(grade, Qt::Key_Down);
    QCOMPARE(grade->currentText(), QStringLiteral("A"));
    QCOMPARE(gradePoints(*sheet, 1), second);
    QTest::keyClick(grade, Qt::Key_Up);
    QCOMPARE(gradePoints(*sheet, 1), first);
}

void SheetEditingTest::typedGrades_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("backspaces"); // pressed after typing
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("points");
    // A grade counts only when the whole text matches exactly, case included: "b+" and "A+ " give
    // empty points, not zero. The text is left as typed in either case. "Cx" passes through the
    // valid C on its way, so points that were not cleared again would show up here.
    QTest::newRow("a letter typed") << "B+" << 0 << "B+" << "3.5";
    QTest::newRow("lower case") << "b+" << 0 << "b+" << "";
    QTest::newRow("letter and a space") << "A+ " << 0 << "A+ " << "";
    QTest::newRow("typed on past a letter") << "Cx" << 0 << "Cx" << "";
    // Typing A+ and pressing Backspace once leaves A, and the points must go from 4 to 3.75:
    // deleting counts as a change just as typing does.
    QTest::newRow("plus deleted again") << "A+" << 1 << "A" << "3.75";
    QTest::newRow("emptied") << "D" << 1 << "" << "";
}

// Whatever way the text of a grade changes, the grade points follow it.
void SheetEditingTest::typedGrades()
{
    QFETCH(QString, typed);
    QFETCH(int, backspaces);
    QFETCH(QString, shown);
    QFETCH(QString, points);
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *grade = child<QComboBox>(sheet.get(), "Combo1");
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down); // "A+" chosen first, so stale points would show
    selectAll(grade);
    typeKeys(grade, typed);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(grade, Qt::Key_Backspace);
    QCOMPARE(grade->currentText(), shown);
    // The record holds the text as shown, even when it is no valid grade.
    QCOMPARE(sheet->record().rowText(FieldId::Grade, 1), shown);
    QCOMPARE(gradePoints(*sheet, 1), points);
}

void SheetEditingTest::fillDownByDoubleClick_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("ticked"); // rows 2 to 9 switched on
    QTest::addColumn<QStringList>("hours"); // rows 1 to 9 afterwards
    // The source row's hours are 3, every other editable row's 1.
    QTest::newRow("row 1 into the ticked rows 2, 4, 5")
        << 1 << QList<int>{2, 4, 5} << QStringList{"3", "3", "", "3", "3", "", "", "", ""};
    QTest::newRow("row 2 into the ticked rows below, not row 1")
        << 2 << QList<int>{2, 3, 5} << QStringList{"1", "3", "3", "", "3", "", "", "", ""};
    QTest::newRow("row 3 into the ticked rows below, not rows 1 and 2")
        << 3 << QList<int>{2, 3, 4, 9} << QStringList{"1", "1", "3", "3", "", "", "", "", "3"};
    // Row 5 is ticked and holds 1, and it still holds 1 afterwards: the fill works from rows 1, 2
    // and 3 in this table but not from row 4.
    QTest::newRow("row 4 fills nothing")
        << 4 << QList<int>{2, 3, 4, 5} << QStringList{"1", "1", "1", "3", "1", "", "", "", ""};
}

void SheetEditingTest::fillDownByDoubleClick()
{
    QFETCH(int, source);
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, hours);
    const auto sheet = openSheet(SheetKind::FourPoint);
    for (int row : ticked)
        click(named<QCheckBox>(sheet.get(), nameOf("Check", row)));
    // Row 1 is added because it can be edited without a tick. A source other than row 1 must be
    // among the ticked rows, or its 3 would never be typed.
    for (int row : QList<int>{1} + ticked) {
        auto *box = named<QLineEdit>(sheet.get(), nameOf("Text", 9 + row));
        box->setFocus();
        typeKeys(box, row == source ? QStringLiteral("3") : QStringLiteral("1"));
    }
    auto *sourceHours = named<QLineEdit>(sheet.get(), nameOf("Text", 9 + source));
    QTest::mouseDClick(sourceHours, Qt::LeftButton, {}, sourceHours->rect().center());
    settle();
    QStringList shown;
    // All nine rows are read, the switched-off ones too, so a value filled into a disabled row
    // would be noticed.
    for (int row = 1; row <= 9; ++row)
        shown << named<QLineEdit>(sheet.get(), nameOf("Text", 9 + row))->text();
    QCOMPARE(shown, hours);
}

void SheetEditingTest::inputFilter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("prepare"); // "", "select all" or "caret home"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("left");
    // The columns act in order: start is typed, the caret or selection prepared, typed is typed,
    // pasted is pasted. The start text goes through the filter like the rest, so it must be a
    // number or empty.
    QTest::newRow("letter after a digit") << "Text20" << "" << "" << "3a" << "" << "3";
    QTest::newRow("lone minus") << "Text19" << "" << "" << "-" << "" << "";
    QTest::newRow("lone point") << "Text20" << "" << "" << "." << "" << "";
    QTest::newRow("minus after digits") << "Text20" << "" << "" << "12-" << "" << "12";
    QTest::newRow("decimal value") << "Text19" << "" << "" << "3.25" << "" << "3.25";
    // Typed one key at a time: 3, 3., 3.2, then 3.2. with its second point fails and loses it, and
    // the 5 makes 3.25. A point at the end of a number passes, while a point alone does not.
    QTest::newRow("second point") << "Text19" << "" << "" << "3.2.5" << "" << "3.25";
    QTest::newRow("select all and type a letter") << "Text20" << "60" << "select all" << "x" << ""
                                                  << "";
    QTest::newRow("select all and type a digit") << "Text20" << "60" << "select all" << "7" << ""
                                                 << "7";
    // With the caret at the front the text becomes "a12" with the caret behind the a, so one
    // Backspace removes the letter. A filter that cut from the end of the text would take the 2
    // instead.
    QTest::newRow("letter in front of digits") << "Text19" << "12" << "caret home" << "a" << ""
                                               << "12";
    // The text shrinks from its caret until it is a number: 12abc, 12ab, 12a, 12.
    QTest::newRow("paste two digits and three letters") << "Text20" << "" << "" << "" << "12abc"
                                                        << "12";
    QTest::newRow("paste a number") << "Text19" << "" << "" << "" << "3.75" << "3.75";
    QTest::newRow("paste letters only") << "Text19" << "" << "" << "" << "abc" << "";
    QTest::newRow("arabic-indic digits") << "Text19" << "" << "" << "٣٫٥" << "" << "٣٫٥";
    QTest::newRow("extended arabic-indic digits") << "Text20" << "" << "" << "۶۰" << "" << "۶۰";
}

void SheetEditingTest::inputFilter()
{
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, prepare);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, left);
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *box = named<QLineEdit>(sheet.get(), field);
    box->setFocus();
    selectAll(box);
    // Takes out what the field shows on a new sheet. An empty field must stay empty, which the
    // comparison below makes sure of before the row's own text goes in.
    QTest::keyClick(box, Qt::Key_Backspace);
    settle();
    QCOMPARE(box->text(), QString());
    typeKeys(box, start);
    if (prepare == u"select all")
        selectAll(box);
    else if (prepare == u"caret home")
        QTest::keyClick(box, Qt::Key_Home);
    typeKeys(box, typed);
    if (!pasted.isEmpty())
        paste(box, pasted);
    QCOMPARE(box->text(), left);
    // The object name is turned into the record's field id and used without a check, so the field
    // column may hold only names that stand for a field.
    QCOMPARE(sheet->record().text(*FieldId::fromObjectName(field)), left);
}

// A field that changes while another has the focus must not cost that one a
// character, and is filtered all the same.
void SheetEditingTest::filterNeverDeletesInAnotherField()
{
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *name = child<QLineEdit>(sheet.get(), "Text1");
    name->setFocus();
    typeKeys(name, QStringLiteral("رياضيات"));
    // Changing the record puts 5x into the previous hours without moving the focus. A filter that
    // sent its Backspace to the focused control would shorten the name instead, so the name, the
    // corrected field and the focus are all checked.
    sheet->record().setText(FieldId::PreviousHours, QStringLiteral("5x"));
    settle();
    QCOMPARE(name->text(), QStringLiteral("رياضيات"));
    QCOMPARE(child<QLineEdit>(sheet.get(), "Text20")->text(), QStringLiteral("5"));
    QCOMPARE(sheet->record().text(FieldId::PreviousHours), QStringLiteral("5"));
    QCOMPARE(focusedControl(), QStringLiteral("Text1"));
}

void SheetEditingTest::queuedKeysKeepTheirOrder_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left");
    for (const char *field : {"Text19", "Text20"}) {
        const QString name = QString::fromLatin1(field);
        // The minus is gone before the 5 arrives, so 5 is left. Were both keys taken in first and
        // the correction made afterwards, its Backspaces would start from behind the 5 and remove
        // it as well.
        QTest::addRow("%s: minus then a digit", field) << SheetKind::FourPoint << name << "-5" << "5";
        QTest::addRow("%s: point then a digit", field) << SheetKind::FivePoint << name << ".5" << "5";
        QTest::addRow("%s: a letter between digits", field) << SheetKind::FourPoint << name << "3a5" << "35";
        // Key by key: 1, x and y each removed, 12, then 12. with its point, the minus removed, and
        // 12.5 at the end.
        QTest::addRow("%s: letters between digits", field) << SheetKind::FivePoint << name << "1xy2.-5" << "12.5";
    }
}

// Keys typed faster than the program reads them give what a slow typist
// gets: the filter's Backspace acts on the text it judged, not on a key that
// came after it.
void SheetEditingTest::queuedKeysKeepTheirOrder()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    const auto sheet = openSheet(kind);
    auto *box = named<QLineEdit>(sheet.get(), field);
    box->setFocus();
    selectAll(box);
    QTest::keyClick(box, Qt::Key_Delete);
    settle();
    // The slow run comes first, in the same box, with the event loop settling after the keys have
    // been typed. The lambda empties the box again before it returns, so the run with queued keys
    // starts from the same state.
    const QString slowTypist = [&] {
        typeKeys(box, typed);
        const QString text = box->text();
        selectAll(box);
        QTest::keyClick(box, Qt::Key_Delete);
        settle();
        return text;
    }();
    QCOMPARE(slowTypist, left);
    QCOMPARE(box->text(), QString());

    // Here the keys are put in the event queue together and nothing is processed until settle, so
    // the later ones are already waiting when the filter judges the first.
    postKeys(box, typed);
    settle();
    QCOMPARE(box->text(), left);
    QCOMPARE(sheet->record().text(*FieldId::fromObjectName(field)), left);
}

void SheetEditingTest::pasteIsTakenBackInOneChange_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("left");
    QTest::newRow("two digits and three letters") << "12abc" << "12";
    // This text has 100,002 characters, more than the 32,767 a QLineEdit holds by default. The
    // field must have a higher limit, or a shortened text would be pasted and the first recorded
    // change would differ.
    QTest::newRow("two digits and 100,000 letters") << "12" + QString(100000, u'a') << "12";
}

// With nothing queued behind it, a paste that fails is taken back in the turn
// after its own, in one change, however long it is: the field never shows
// the texts between, and the window goes on with the next event.
void SheetEditingTest::pasteIsTakenBackInOneChange()
{
    QFETCH(QString, pasted);
    QFETCH(QString, left);
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *box = child<QLineEdit>(sheet.get(), "Text20");
    // The click gives the focus and also empties the field. It comes before the spy is set up, so
    // that clearing is not counted among the changes.
    click(box);
    QSignalSpy changes(box, &QLineEdit::textChanged);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QStringList seen;
    // Each round notes the changes since the last one, adds a bar and runs the event loop once, so
    // a bar marks the end of a turn. A correct run gives the pasted text, one bar, then 12. A
    // correction a turn later would show two bars, and one made in steps would show the texts
    // between. The further rounds give late changes time to appear.
    for (int round = 0; round < 10; ++round) {
        for (const QList<QVariant> &change : std::as_const(changes))
            seen << change.at(0).toString();
        changes.clear();
        seen << QStringLiteral("|");
        QCoreApplication::processEvents();
    }
    // The idle rounds at the end leave nothing but bars, which are dropped before the comparison.
    while (seen.endsWith(QStringLiteral("|")))
        seen.removeLast();
    QCOMPARE(seen, QStringList({pasted, QStringLiteral("|"), left}));
}

// A key that reaches the program before the correction of a paste comes
// after it, as a slow typist's would.
void SheetEditingTest::keyQueuedBehindAPaste()
{
    const auto sheet = openSheet(SheetKind::FivePoint);
    auto *box = child<QLineEdit>(sheet.get(), "Text20");
    click(box);
    QApplication::clipboard()->setText(QStringLiteral("12abc"));
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(box, new QKeyEvent(type, Qt::Key_V, Qt::ControlModifier));
    postKeys(box, QStringLiteral("3x"));
    settle();
    // 12abc is cut back to 12, the 3 makes 123, and the x is removed. With the 3 taken in before
    // the correction, cutting back from behind it would lose it.
    QCOMPARE(box->text(), QStringLiteral("123"));
    QCOMPARE(sheet->record().text(FieldId::PreviousHours), QStringLiteral("123"));
}

void SheetEditingTest::pasteEndsWhereOneBackspaceAtATimeEnds_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("start"); // a text the field holds
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("left");
    const SheetKind four = SheetKind::FourPoint;
    const SheetKind five = SheetKind::FivePoint;
    QTest::newRow("letters into an empty field") << four << "Text20" << "" << 0 << "abc" << "";
    QTest::newRow("digits, then letters") << four << "Text20" << "" << 0 << "12abc" << "12";
    // Backspace works from the end of the pasted text: abc12, abc1, abc, ab, a, nothing. No text
    // on the way is a number, so the valid digits at the end are lost too.
    QTest::newRow("letters, then digits: all of it goes") << four << "Text19" << "" << 0 << "abc12" << "";
    QTest::newRow("letters in front of a number") << four << "Text20" << "60" << 0 << "abc" << "60";
    QTest::newRow("letters inside a number") << five << "Text20" << "60" << 1 << "xyz" << "60";
    QTest::newRow("a fraction after a number") << four << "Text19" << "3" << 1 << ".25" << "3.25";
    // 3.5.25 needs three Backspaces, since 3.5. with a second point is no number either; the old
    // 3.5 is left.
    QTest::newRow("a second point and digits") << five << "Text19" << "3.5" << 3 << ".25" << "3.5";
    // The pasted text makes 34x.5 with the caret behind the x. One Backspace gives 34.5, and the
    // digits behind the caret are untouched.
    QTest::newRow("a digit and a letter before a point") << four << "Text19" << "3.5" << 1 << "4x" << "34.5";
    QTest::newRow("a minus in front of a negative") << four << "Text19" << "-5" << 0 << "-" << "-5";
    QTest::newRow("a letter in front of the 5-point space") << five << "Text19" << " " << 0 << "3.5a"
                                                           << "3.5 ";
    // With the caret at the front, both letters go and the space behind them stays, because a
    // Backspace deletes nothing in front of the first character.
    QTest::newRow("letters in front of the 5-point space") << five << "Text19" << " " << 0 << "ab" << " ";
    QTest::newRow("arabic words after a digit") << four << "Text20" << "3" << 1 << "ثلاث ساعات" << "3";
    QTest::newRow("extended arabic-indic digits, then letters")
        << five << "Text20" << "" << 0 << "۶۰abc" << "۶۰";
    // The last character takes two UTF-16 units. One Backspace must remove both, or half a
    // character would be left in the field.
    QTest::newRow("a character beyond the basic plane") << four << "Text20" << "" << 0 << "12\U0001F600"
                                                        << "12";
    QTest::newRow("1,000 letters between two digits") << four << "Text20" << "12" << 1
                                                      << QString(1000, u'a') << "12";
}

// The end text of a paste is what the rule as the user knows it gives: a
// text box with no filter, holding the same text with the same caret, gets
// the same paste, then real Backspaces one at a time until its text passes
// the numeric test or a Backspace deletes nothing.
void SheetEditingTest::pasteEndsWhereOneBackspaceAtATimeEnds()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, pasted);
    QFETCH(QString, left);

    QLineEdit reference;
    // The limit is raised before the text goes in, so the reference does not shorten a paste that
    // the real field keeps.
    reference.setMaxLength(std::numeric_limits<int>::max());
    reference.setText(start);
    reference.setCursorPosition(caret);
    reference.insert(pasted);
    // The loop ends for every row: each pass either makes the text shorter or changes nothing and
    // breaks. An empty text, or a caret with nothing before it, takes the second way out.
    while (!runtime::isNumeric(reference.text())) {
        const QString before = reference.text();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(&reference, &press);
        if (reference.text() == before)
            break;
    }
    // The row's expected text is held against the reference first. A mistake in the table
    // therefore shows here, before the sheet is opened.
    QCOMPARE(reference.text(), left);

    const auto sheet = openSheet(kind);
    auto *box = named<QLineEdit>(sheet.get(), field);
    const FieldId id = *FieldId::fromObjectName(field);
    box->setFocus();
    // The start text goes in through the record because a click would clear the field. The focus
    // is set earlier, so the field is the focused one when its text and the pasted text are
    // judged.
    sheet->record().setText(id, start);
    box->setCursorPosition(caret); // before the filter's turn: a click leaves " " so
    settle();
    QCOMPARE(box->text(), start);
    paste(box, pasted);
    QCOMPARE(box->text(), reference.text());
    // The caret has to match as well: if it stood elsewhere, the next key typed would land in a
    // different place than after real Backspaces.
    QCOMPARE(box->cursorPosition(), reference.cursorPosition());
    QCOMPARE(sheet->record().text(id), reference.text());
}

// Undo brings the pasted text back with the taken-back part selected; the
// filter takes it back again, and the field does not go round in a loop.
void SheetEditingTest::undoAfterATakenBackPaste()
{
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *box = child<QLineEdit>(sheet.get(), "Text20");
    click(box);
    paste(box, QStringLiteral("12abc"));
    QCOMPARE(box->text(), QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    settle();
    QCOMPARE(box->text(), QStringLiteral("12"));
    QCOMPARE(sheet->record().text(FieldId::PreviousHours), QStringLiteral("12"));
    // The 3 is added at the end and replaces nothing, so the second correction leaves the caret
    // behind the 12 with no selection.
    typeKeys(box, QStringLiteral("3"));
    QCOMPARE(box->text(), QStringLiteral("123"));
}

void SheetEditingTest::wheelChangesOnlyTheFocusedGradeList_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("points");
    QTest::newRow("over a list without the focus: nothing") << false << "A" << "3.75";
    // One notch towards the user moves the focused list from A, item 1, to B+, item 2, and the
    // points go from 3.75 to 3.5.
    QTest::newRow("over the list with the focus: the next grade") << true << "B+" << "3.5";
}

void SheetEditingTest::wheelChangesOnlyTheFocusedGradeList()
{
    QFETCH(bool, focused);
    QFETCH(QString, grade);
    QFETCH(QString, points);
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *list = child<QComboBox>(sheet.get(), "Combo1");
    // Choosing from the list may leave the focus there, so the focus is set explicitly for both
    // cases afterwards, and the events settle before the wheel turns.
    chooseFromList(list, 1);
    auto *name = child<QLineEdit>(sheet.get(), "Text1");
    if (focused)
        list->setFocus();
    else
        name->setFocus();
    settle();
    wheelOver(list, -1);
    QCOMPARE(list->currentText(), grade);
    QCOMPARE(sheet->record().rowText(FieldId::Grade, 1), grade);
    QCOMPARE(gradePoints(*sheet, 1), points);
    // The wheel must not bring the focus with it either, or a second notch over the same list
    // would change the grade.
    QCOMPARE(focusedControl(), focused ? QStringLiteral("Combo1") : QStringLiteral("Text1"));
}

void SheetEditingTest::fieldsTakeNoDrops_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("previous average") << "Text19";
    QTest::newRow("previous hours") << "Text20";
    QTest::newRow("hours") << "Text10";
    QTest::newRow("subject name") << "Text1";
    QTest::newRow("grade") << "Combo1";
}

// A drop would change the field past its filter, while another field has
// the focus; the fields take none.
void SheetEditingTest::fieldsTakeNoDrops()
{
    QFETCH(QString, field);
    const auto sheet = openSheet(SheetKind::FourPoint);
    QWidget *target = named<QWidget>(sheet.get(), field);
    const FieldId id = *FieldId::fromObjectName(field);
    const QString before = sheet->record().text(id);
    // The focus is put on a control that is not among the tested fields, so each of them is
    // dropped on while it does not have the focus.
    child<QCheckBox>(sheet.get(), "Check1")->setFocus();
    QVERIFY(!dropText(target, QStringLiteral("abc")));
    QCOMPARE(sheet->record().text(id), before);
    // A grade list keeps its text in currentText and a text box in text, so the shown value is
    // read by type. The record is compared as well, since a drop could reach one and not the
    // other.
    if (auto *box = qobject_cast<QLineEdit *>(target))
        QCOMPARE(box->text(), before);
    else
        QCOMPARE(qobject_cast<QComboBox *>(target)->currentText(), before);
}

void SheetEditingTest::enterInFieldsClicksNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return in the previous hours") << "Text20" << Qt::Key_Return;
    QTest::newRow("keypad Enter in a name") << "Text1" << Qt::Key_Enter;
    QTest::newRow("Return in a grade list") << "Combo1" << Qt::Key_Return;
    QTest::newRow("keypad Enter in a grade list") << "Combo2" << Qt::Key_Enter;
}

// Enter keeps doing in the fields what it did: nothing is clicked, and a
// grade list takes no new item.
void SheetEditingTest::enterInFieldsClicksNothing()
{
    QFETCH(QString, field);
    QFETCH(Qt::Key, key);
    const auto sheet = openSheet(SheetKind::FourPoint);
    // Combo2 belongs to row 2 and takes no keys until that row is switched on.
    click(child<QCheckBox>(sheet.get(), "Check2"));
    QWidget *control = named<QWidget>(sheet.get(), field);
    control->setFocus();
    selectAll(control);
    // A 7 passes the filter of the previous hours and is plain text in a name. In a grade list it
    // matches no entry, which is the case where an editable QComboBox by default adds the text as
    // a new item on Enter.
    typeKeys(control, QStringLiteral("7"));
    auto *list = qobject_cast<QComboBox *>(control);
    const int items = list ? list->count() : 0;
    // The Enter key of the keypad arrives with the keypad modifier set, so the simulated key
    // carries it too.
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(control, key, modifiers);
    settle();
    QCOMPARE(sheet->record().text(*FieldId::fromObjectName(field)), QStringLiteral("7"));
    // This label becomes visible with a calculation, so as long as it is hidden the key has not
    // reached the calculate button.
    QVERIFY(!child<QLabel>(sheet.get(), "subjects_nu")->isVisible());
    if (list)
        QCOMPARE(list->count(), items);
    QCOMPARE(focusedControl(), field);
}

void SheetEditingTest::enterClicksTheFocusedCalculateButton_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers();
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Space") << Qt::Key_Space << Qt::KeyboardModifiers();
}

void SheetEditingTest::enterClicksTheFocusedCalculateButton()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    const auto sheet = openSheet(SheetKind::FivePoint);
    auto *hours = child<QLineEdit>(sheet.get(), "Text10");
    hours->setFocus();
    typeKeys(hours, QStringLiteral("3"));
    auto *button = child<QPushButton>(sheet.get(), "Command1");
    button->setFocus();
    // The spy counts clicks, not results: a key handled twice would calculate the same values
    // again and could be seen in no label.
    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::keyClick(button, key, modifiers);
    settle();
    QCOMPARE(clicks.size(), 1);
    QVERIFY(child<QLabel>(sheet.get(), "subjects_nu")->isVisible());
    // Row 1 has hours but no grade chosen, and it is still counted as a subject.
    QCOMPARE(child<QLabel>(sheet.get(), "subjects_sum")->text(), QStringLiteral("1"));
}

void SheetEditingTest::inputClearing_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("afterTyping"); // "3.5" typed after the click
    QTest::newRow("4-point previous average") << SheetKind::FourPoint << "Text19" << "" << "3.5";
    // On the 5-point sheet the click leaves one space in the previous average, with the caret in
    // front of it. Typing 3.5 therefore gives "3.5 " with the space at the end, in the record too,
    // and the filter accepts it as a number.
    QTest::newRow("5-point previous average keeps a space")
        << SheetKind::FivePoint << "Text19" << " " << "3.5 ";
    QTest::newRow("4-point previous hours") << SheetKind::FourPoint << "Text20" << "" << "3.5";
    QTest::newRow("5-point previous hours") << SheetKind::FivePoint << "Text20" << "" << "3.5";
}

void SheetEditingTest::inputClearing()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, field);
    QFETCH(QString, left);
    QFETCH(QString, afterTyping);
    const auto sheet = openSheet(kind);
    auto *box = named<QLineEdit>(sheet.get(), field);
    click(box);
    QCOMPARE(box->text(), left);
    // Position 0 matters for the field that keeps a space: from behind it, the same keys would
    // give " 3.5".
    QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(box->hasFocus());
    typeKeys(box, QStringLiteral("3.5"));
    QCOMPARE(box->text(), afterTyping);
    QCOMPARE(sheet->record().text(*FieldId::fromObjectName(field)), afterTyping);
}

void SheetEditingTest::clickThatOnlyMovesTheCaretClears()
{
    const auto sheet = openSheet(SheetKind::FourPoint);
    auto *box = child<QLineEdit>(sheet.get(), "Text20");
    click(box);
    typeKeys(box, QStringLiteral("60"));
    // The field already has the focus from the first click, so this one brings no change of focus.
    // The 60 must go all the same: clearing depends on the click.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    settle();
    QCOMPARE(box->text(), QString());
}

void SheetEditingTest::keyboardFocusDoesNotClear()
{
    const auto sheet = openSheet(SheetKind::FivePoint);
    auto *hours = child<QLineEdit>(sheet.get(), "Text10");
    hours->setFocus();
    // Tab moves from the hours of row 1 to the previous average and then to the previous hours.
    // Both must still show their starting texts, 0.0 and 0, as focus that comes from the keyboard
    // clears nothing.
    QTest::keyClick(hours, Qt::Key_Tab);
    settle();
    QCOMPARE(focusedControl(), QStringLiteral("Text19"));
    QCOMPARE(child<QLineEdit>(sheet.get(), "Text19")->text(), QStringLiteral("0.0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    QCOMPARE(focusedControl(), QStringLiteral("Text20"));
    QCOMPARE(child<QLineEdit>(sheet.get(), "Text20")->text(), QStringLiteral("0"));
}

void SheetEditingTest::longPastesAreKept_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("subject name") << "Text1";
    QTest::newRow("hours") << "Text10";
    QTest::newRow("previous average") << "Text19";
    QTest::newRow("grade") << "Combo1";
}

void SheetEditingTest::longPastesAreKept()
{
    QFETCH(QString, field);
    const auto sheet = openSheet(SheetKind::FourPoint);
    QWidget *control = named<QWidget>(sheet.get(), field);
    control->setFocus();
    selectAll(control);
    // 40,000 characters exceed the default limit of 32,767 for a QLineEdit, so the fields, and the
    // edit inside the grade list, must allow more. Digits are used because the filter of the
    // previous average lets them stand.
    const QString digits(40000, u'7');
    paste(control, digits);
    QCOMPARE(sheet->record().text(*FieldId::fromObjectName(field)).size(), digits.size());
    // A calculation over such texts ends quietly.
    click(child<QPushButton>(sheet.get(), "Command1"));
    // The visible label shows that the command ran and came back, though the texts are far too
    // long for ordinary hours or averages.
    QVERIFY(child<QLabel>(sheet.get(), "subjects_nu")->isVisible());
}

void SheetEditingTest::workedSheet_data()
{
    QTest::addColumn<char16_t>("zero");
    QTest::addColumn<char16_t>("point");
    QTest::addColumn<bool>("pasted");
    QTest::newRow("typed digits") << char16_t(u'0') << char16_t(u'.') << false;
    // The expected results are the same for each row; only the digits going in differ. U+0660 and
    // U+06F0 are the zeros of the two Arabic digit ranges, and U+066B is the decimal separator
    // used with both.
    QTest::newRow("typed arabic-indic digits") << char16_t(0x0660) << char16_t(0x066B) << false;
    QTest::newRow("pasted extended arabic-indic digits") << char16_t(0x06F0) << char16_t(0x066B)
                                                         << true;
}

// Three subjects with 3, 3 and 2 hours and grades worth 4, 3 and 2.5, after
// 60 hours at 3.2.
void SheetEditingTest::workedSheet()
{
    QFETCH(char16_t, zero);
    QFETCH(char16_t, point);
    QFETCH(bool, pasted);
    const auto sheet = openSheet(SheetKind::FourPoint);
    // Puts one value into a text box in the row's script. The click itself empties the two
    // previous fields, while the hours have to be selected so that the new text replaces the old.
    // The comparison at the end returns from the lambda only.
    auto enter = [&](const char *name, const char *latin) {
        auto *box = child<QLineEdit>(sheet.get(), name);
        click(box);
        if (box->objectName() != u"Text19" && box->objectName() != u"Text20")
            selectAll(box);
        const QString text = inScript(QString::fromLatin1(latin), zero, point);
        if (pasted)
            paste(box, text);
        else
            typeKeys(box, text);
        QCOMPARE(box->text(), text);
    };
    click(child<QCheckBox>(sheet.get(), "Check2"));
    click(child<QCheckBox>(sheet.get(), "Check3"));
    chooseFromList(child<QComboBox>(sheet.get(), "Combo1"), 0);
    auto *second = child<QComboBox>(sheet.get(), "Combo2");
    second->setFocus();
    // Four times Down from the placeholder passes A+, A and B+ and ends on B, worth 3. The three
    // grades are set in three ways: by mouse, by arrow keys and by typing.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(second, Qt::Key_Down);
    auto *third = child<QComboBox>(sheet.get(), "Combo3");
    third->setFocus();
    selectAll(third);
    typeKeys(third, QStringLiteral("C+"));
    QCOMPARE((QStringList{gradePoints(*sheet, 1), gradePoints(*sheet, 2), gradePoints(*sheet, 3)}),
             (QStringList{"4", "3", "2.5"}));
    enter("Text10", "3");
    enter("Text11", "3");
    enter("Text12", "2");
    enter("Text19", "3.2");
    enter("Text20", "60");

    auto *count = child<QLabel>(sheet.get(), "subjects_sum");
    // Installed right before the click, so paints from filling in the sheet are not in the list.
    PaintRecorder recorder(count);
    click(child<QPushButton>(sheet.get(), "Command1"));

    QStringList rowPoints;
    for (int row = 1; row <= 9; ++row)
        rowPoints << named<QLabel>(sheet.get(), nameOf("p", 10 + row))->text();
    // Hours times grade points: 3 x 4 = 12, 3 x 3 = 9, 2 x 2.5 = 5. The rows that are switched off
    // show 0 and not an empty text.
    QCOMPARE(rowPoints, (QStringList{"12", "9", "5", "0", "0", "0", "0", "0", "0"}));
    const auto text = [&](const char *name) { return child<QLabel>(sheet.get(), name)->text(); };
    // This term has 26 points over 8 hours, an average of 3.25. Before it came 60 x 3.2 = 192
    // points, so the totals are 218 points over 68 hours, and 218 / 68 = 3.2058... is shown with
    // three decimals as 3.206.
    QCOMPARE(text("gpa"), QStringLiteral("3.206"));
    QCOMPARE(text("mid_gpa"), QStringLiteral("3.25"));
    QCOMPARE(text("hours"), QStringLiteral("8"));
    QCOMPARE(text("points"), QStringLiteral("26"));
    QCOMPARE(text("hourss"), QStringLiteral("68"));
    QCOMPARE(text("points_sum"), QStringLiteral("218"));
    QCOMPARE(child<QLabel>(sheet.get(), "hours")->toolTip(), QStringLiteral(" العبء = 8"));
    QCOMPARE(child<QLabel>(sheet.get(), "points")->toolTip(), QStringLiteral(" نقاط هذا الفصل = 26"));
    QCOMPARE(count->text(), QStringLiteral("3"));
    QCOMPARE(count->toolTip(), QStringLiteral(" عدد المواد = 3"));
    // The count is painted at each value on its way up, while the command runs.
    QCOMPARE(recorder.painted.mid(0, 4), (QStringList{"0", "1", "2", "3"}));
    QVERIFY(count->isVisible());
    QVERIFY(child<QLabel>(sheet.get(), "subjects_nu")->isVisible());
}

// With nothing entered, a calculation still fills the points of each row with 0, while the totals
// and averages stay empty. The result labels are shown nevertheless, so an empty label is not a
// sign that the command failed to run.
void SheetEditingTest::freshSheetCalculatedAtOnce()
{
    const auto sheet = openSheet(SheetKind::FivePoint);
    click(child<QPushButton>(sheet.get(), "Command1"));
    for (int row = 1; row <= 9; ++row)
        QCOMPARE(named<QLabel>(sheet.get(), nameOf("p", 10 + row))->text(), QStringLiteral("0"));
    for (const char *name : {"gpa", "mid_gpa", "hours", "points", "hourss", "points_sum", "subjects_sum"})
        QVERIFY2(child<QLabel>(sheet.get(), name)->text().isEmpty(), name);
    for (const char *name : {"subjects_nu", "subjects_sum", "hours", "points"})
        QVERIFY2(child<QLabel>(sheet.get(), name)->isVisible(), name);
    QVERIFY(child<LineControl>(sheet.get(), "Line12")->isVisible());
    // Line2 must be vertical after the calculation: both ends have x = 304, and y runs from 0 to
    // 320.
    QCOMPARE(child<LineControl>(sheet.get(), "Line2")->ends(), QLine(304, 0, 304, 320));
}

// Provides main with the application object that widgets need. The class with Q_OBJECT is defined
// in a source file and not in a header, so its generated moc code has to be included at the end of
// that same file.
QTEST_MAIN(SheetEditingTest)
#include "test_sheet_editing.moc"
