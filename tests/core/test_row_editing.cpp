// SPDX-License-Identifier: GPL-3.0-or-later
// Row editing on the record alone, without a window.

#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"
#include "test_helpers.h"

#include "runtime/numbers.h"

#include <QTest>

using namespace sheet;

namespace {

// Exercises the rules for editing a sheet: switching rows on and off, points that follow the
// grade, filling hours down, clearing an input and taking back typed characters that spoil a
// number. The editing functions change a GradeSheet and the tests read the fields back from it.
// The filter only returns a count, so its test removes the characters itself. That count is also
// compared with oneBackspaceAtATime(), a slow model of the same rule, on chosen texts and on all
// short texts over a small alphabet. allHours() returns all nine rows, so a fill that touches a
// wrong row shows up.
QStringList allHours(const GradeSheet &sheet)
{
    QStringList hours;
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        hours << sheet.rowText(FieldId::Hours, row);
    return hours;
}

// The filter's rule taken literally: one Backspace at a time, each judged
// on the whole text, a surrogate pair deleted as one character.
qsizetype oneBackspaceAtATime(QString text, qsizetype cursor)
{
    qsizetype caret = cursor;
    // Ends when the whole text is a number or nothing is left before the caret. What stands after
    // the caret is judged but not deleted, so the result need not be a number: "3x" with the caret
    // at 1 ends as "x".
    while (caret > 0 && !runtime::isNumeric(text)) {
        qsizetype before = caret - 1;
        // The test for before > 0 keeps the look at the preceding unit inside the text when a lone
        // low surrogate comes first.
        if (before > 0 && text[before].isLowSurrogate() && text[before - 1].isHighSurrogate())
            --before;
        text.remove(before, caret - before);
        caret = before;
    }
    // Counts UTF-16 units, not characters, so a surrogate pair counts as 2. charactersTakenBack()
    // has to count in the same way.
    return cursor - caret;
}

} // namespace

class RowEditingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tickingUnlocksAndUntickingLocksAndEmptiesHours();
    void rowOneSwitchOnlyCounts();
    void gradePointsFollowTheGradeShown_data();
    void gradePointsFollowTheGradeShown();
    void switchedOffRowKeepsGradeAndPoints();
    void fillDown_data();
    void fillDown();
    void inputClearing_data();
    void inputClearing();
    void filterTakesBack_data();
    void filterTakesBack();
    void filterAgreesWithOneBackspaceAtATime();
};

// Unticking empties the hours but keeps the name. Ticking again unlocks the row without bringing
// the hours back.
void RowEditingTest::tickingUnlocksAndUntickingLocksAndEmptiesHours()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    switchRow(sheet, 4, true);
    QCOMPARE(sheet.check(4), 1);
    QVERIFY(sheet.isEditable(4));
    sheet.setRowText(FieldId::Name, 4, QStringLiteral("فيزياء"));
    sheet.setRowText(FieldId::Hours, 4, QStringLiteral("3"));

    switchRow(sheet, 4, false);
    QCOMPARE(sheet.check(4), 0);
    QVERIFY(!sheet.isEditable(4));
    QCOMPARE(sheet.rowText(FieldId::Hours, 4), QString());
    QCOMPARE(sheet.rowText(FieldId::Name, 4), QStringLiteral("فيزياء"));

    switchRow(sheet, 4, true);
    QVERIFY(sheet.isEditable(4));
    QCOMPARE(sheet.rowText(FieldId::Name, 4), QStringLiteral("فيزياء"));
    QCOMPARE(sheet.rowText(FieldId::Hours, 4), QString());
}

// Row 1 is the exception: switched off, it stays editable and keeps its hours, so its tick matters
// only to the subject count.
void RowEditingTest::rowOneSwitchOnlyCounts()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    sheet.setRowText(FieldId::Hours, 1, QStringLiteral("3"));
    switchRow(sheet, 1, false);
    QCOMPARE(sheet.check(1), 0);
    QVERIFY(sheet.isEditable(1));
    QCOMPARE(sheet.rowText(FieldId::Hours, 1), QStringLiteral("3"));
}

// The points belong to the grade text exactly as it stands. A text that is not one of the grades
// empties them, so the points of an earlier grade cannot remain beside it.
void RowEditingTest::gradePointsFollowTheGradeShown_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("before"); // a grade set first, or nothing
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("points");
    QTest::newRow("letter on 4-point") << SheetKind::FourPoint << "" << "A" << "3.75";
    QTest::newRow("letter on 5-point") << SheetKind::FivePoint << "" << "A" << "4.75";
    QTest::newRow("F on 4-point") << SheetKind::FourPoint << "" << "F" << "0";
    // The same letter is worth something different on each sheet: F gives 0 points on the 4-point
    // sheet and 1 on the 5-point sheet.
    QTest::newRow("F on 5-point") << SheetKind::FivePoint << "" << "F" << "1";
    QTest::newRow("another letter replaces") << SheetKind::FourPoint << "A+" << "C" << "2";
    // Case counts: "a+" is not the grade "A+", so the points already there go away.
    QTest::newRow("typed over with lower case") << SheetKind::FourPoint << "A+" << "a+" << "";
    QTest::newRow("letter with a trailing space") << SheetKind::FourPoint << "B" << "A+ " << "";
    QTest::newRow("half typed") << SheetKind::FivePoint << "B" << "B+x" << "";
    QTest::newRow("placeholder") << SheetKind::FourPoint << "B" << "الدرجة" << "";
    QTest::newRow("emptied") << SheetKind::FivePoint << "D" << "" << "";
}

void RowEditingTest::gradePointsFollowTheGradeShown()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, before);
    QFETCH(QString, grade);
    QFETCH(QString, points);
    GradeSheet sheet(SheetProfile::of(kind));
    // Gives the row points first, so that an empty result shows they were removed and not merely
    // never set.
    if (!before.isEmpty())
        setGrade(sheet, 5, before);
    setGrade(sheet, 5, grade);
    QCOMPARE(sheet.rowText(FieldId::Grade, 5), grade);
    QCOMPARE(sheet.rowText(FieldId::GradePoints, 5), points);
    // The row above must stay untouched, which would catch an index that is off by one.
    QCOMPARE(sheet.rowText(FieldId::GradePoints, 4), QString());
}

// Of what a row holds, switching off empties the hours but not the grade or its points, so they
// are there when the row is ticked again.
void RowEditingTest::switchedOffRowKeepsGradeAndPoints()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FivePoint));
    switchRow(sheet, 3, true);
    setGrade(sheet, 3, QStringLiteral("B+"));
    switchRow(sheet, 3, false);
    QCOMPARE(sheet.rowText(FieldId::Grade, 3), QStringLiteral("B+"));
    QCOMPARE(sheet.rowText(FieldId::GradePoints, 3), QStringLiteral("4.5"));
}

// The hours of the source row go into the ticked rows below it. Unticked rows and rows above the
// source keep what they had.
void RowEditingTest::fillDown_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("sourceHours");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("hours"); // rows 1 to 9 afterwards
    const QString o = QStringLiteral("old");
    QTest::newRow("from row 1 into rows 2, 4, 5")
        << 1 << "3" << QList<int>{2, 4, 5} << QStringList{"3", "3", "", "3", "3", "", "", "", ""};
    // An empty source is copied like any other text, so the "old" in rows 2, 3 and 9 is wiped.
    QTest::newRow("empty source empties the ticked rows")
        << 1 << "" << QList<int>{2, 3, 9} << QStringList{"", "", "", "", "", "", "", "", ""};
    // Row 2 is ticked but lies above the source, so it keeps "old". Row 3 is not ticked itself and
    // still serves as the source.
    QTest::newRow("from row 3 leaves the rows above")
        << 3 << "2.5" << QList<int>{2, 4, 9} << QStringList{"", o, "2.5", "2.5", "", "", "", "", "2.5"};
    QTest::newRow("any text is copied")
        << 2 << "x3" << QList<int>{2, 8} << QStringList{"", "x3", "", "", "", "", "", "x3", ""};
    QTest::newRow("no row ticked below")
        << 2 << "4" << QList<int>{2} << QStringList{"", "4", "", "", "", "", "", "", ""};
}

void RowEditingTest::fillDown()
{
    QFETCH(int, source);
    QFETCH(QString, sourceHours);
    QFETCH(QList<int>, ticked);
    QFETCH(QStringList, hours);
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    for (int row : ticked) {
        // The row is ticked first and given its hours second, in the order a user would have to
        // follow.
        switchRow(sheet, row, true);
        sheet.setRowText(FieldId::Hours, row, QStringLiteral("old"));
    }
    // Comes after the loop because the source may be one of the ticked rows, as row 2 is in the
    // last two cases, and would otherwise be overwritten with "old".
    sheet.setRowText(FieldId::Hours, source, sourceHours);
    // The slot hides the function of the same name, so the namespace is written out. Before :: the
    // compiler looks only for namespaces and types, so the local variable sheet does not get in
    // the way.
    sheet::fillDown(sheet, source);
    QCOMPARE(allHours(sheet), hours);
}

void RowEditingTest::inputClearing_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("left");
    QTest::newRow("4-point previous average") << SheetKind::FourPoint << int(FieldId::PreviousAverage) << "";
    // Clearing leaves one blank here, not an empty text. The calculation reads such a blank as
    // zero.
    QTest::newRow("5-point previous average") << SheetKind::FivePoint << int(FieldId::PreviousAverage) << " ";
    QTest::newRow("4-point previous hours") << SheetKind::FourPoint << int(FieldId::PreviousHours) << "";
    QTest::newRow("5-point previous hours") << SheetKind::FivePoint << int(FieldId::PreviousHours) << "";
}

void RowEditingTest::inputClearing()
{
    QFETCH(SheetKind, kind);
    QFETCH(int, input);
    QFETCH(QString, left);
    GradeSheet sheet(SheetProfile::of(kind));
    // The table carries the field as a plain int, so it is turned back into the enumeration before
    // use.
    const auto field = static_cast<FieldId::Kind>(input);
    sheet.setText(field, QStringLiteral("3.5"));
    clearInput(sheet, field);
    QCOMPARE(sheet.text(field), left);
}

void RowEditingTest::filterTakesBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("left");
    QTest::newRow("a number") << "3.75" << 4 << "3.75";
    QTest::newRow("digits, then letters") << "12abc" << 5 << "12";
    QTest::newRow("letters only") << "abc" << 3 << "";
    // The digits before the caret go first, and with them gone the letters still spoil the text,
    // so nothing is left.
    QTest::newRow("letters, then digits") << "abc12" << 5 << "";
    QTest::newRow("letters in front of a number") << "abc60" << 3 << "60";
    QTest::newRow("letters inside a number") << "6xyz0" << 4 << "60";
    // "3.5.2" and "3.5." are refused in turn because of the second point. The third deletion
    // leaves "3.5", and the filter stops there.
    QTest::newRow("a second point") << "3.5.25" << 6 << "3.5";
    // Only the part before the caret is taken: one minus goes, and the remaining "-5" is a number.
    QTest::newRow("a minus in front of a negative") << "--5" << 1 << "-5";
    QTest::newRow("a letter stays after the caret") << "3x" << 1 << "x";
    QTest::newRow("caret at the start: nothing") << "x" << 0 << "x";
    QTest::newRow("blanks around a number") << " 3.5a " << 5 << " 3.5 ";
    // A blank inside is not allowed, so it is taken back and the digits close up to 35.
    QTest::newRow("a blank inside a number") << "3 5" << 2 << "35";
    QTest::newRow("arabic-indic digits and separator") << "٣٫٥س" << 4 << "٣٫٥";
    // The emoji fills two UTF-16 units, hence the caret at 3. Taking only one of them would leave
    // half a character.
    QTest::newRow("a surrogate pair as one character") << "1\U0001F600" << 3 << "1";
    QTest::newRow("a lone high surrogate") << QStringLiteral("1") + QChar(0xD83D) << 2 << "1";
    // The last two units form a pair and go together. The low surrogate before them has no
    // partner, since a digit precedes it, and goes alone.
    QTest::newRow("a lone low surrogate before a pair")
        << QStringLiteral("1") + QChar(0xDE00) + QString::fromUtf8("\U0001F600") << 4 << "1";
    QTest::newRow("100,000 letters") << QString(100000, u'a') << 100000 << "";
    QTest::newRow("50,000 letters between two digits") << u'1' + QString(50000, u'a') + u'2' << 50001 << "12";
}

void RowEditingTest::filterTakesBack()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, left);
    const qsizetype taken = charactersTakenBack(text, cursor);
    // The characters taken are those directly before the caret, so removal starts at cursor -
    // taken. A copy is changed, because the original text is still needed for the comparison
    // below.
    QCOMPARE(QString(text).remove(cursor - taken, taken), left);
    // The model judges the whole text again after every deletion, so its work grows with the
    // square of the length. The very long texts are checked against the expected remainder only.
    if (text.size() < 100)
        QCOMPARE(taken, oneBackspaceAtATime(text, cursor));
}

// Every text of up to six characters over blanks, signs, digits, points and
// a letter, with every caret.
void RowEditingTest::filterAgreesWithOneBackspaceAtATime()
{
    const QString alphabet = QStringLiteral(" +-1٣.٫a");
    const qsizetype symbols = alphabet.size();
    for (int length = 0; length <= 6; ++length) {
        // The number of texts of this length is symbols to the power of length. For length 0 it is
        // 1, the empty text.
        qsizetype texts = 1;
        for (int i = 0; i < length; ++i)
            texts *= symbols;
        QString text(length, u' ');
        for (qsizetype code = 0; code < texts; ++code) {
            // Reads code as a number in base symbols, lowest digit first, each digit choosing one
            // character. With these 8 symbols and length 2, code 10 has the digits 2 and 1 and
            // gives "-+". Counting through the codes visits every text once.
            for (qsizetype i = 0, rest = code; i < length; ++i, rest /= symbols)
                text[i] = alphabet[rest % symbols];
            // The caret may also stand after the last character, so length itself is included.
            for (qsizetype cursor = 0; cursor <= length; ++cursor) {
                if (charactersTakenBack(text, cursor) != oneBackspaceAtATime(text, cursor))
                    QFAIL(qPrintable(QStringLiteral("\"%1\" with the caret at %2").arg(text).arg(cursor)));
            }
        }
    }
}

QTEST_APPLESS_MAIN(RowEditingTest)
#include "test_row_editing.moc"
