// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/grade_scale.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"
#include "test_helpers.h"

#include <QSignalSpy>
#include <QTest>

using namespace sheet;

// Checks the two grade scales and the record that a GradeSheet holds for them. The scale tests
// compare both tables entry by entry and then look texts up, expecting exact matches only. The
// record tests build a sheet from a profile and check its starting state, the names of its fields,
// its change signals and its reset. Each slot ending in _data supplies the rows for the slot of
// the same name without the ending. Every record test that needs a sheet makes its own, so no
// state passes from one test to another.
class ScalesAndRecordTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaleTables_data();
    void scaleTables();
    void lookupsThatFind_data();
    void lookupsThatFind();
    void lookupsThatFail_data();
    void lookupsThatFail();
    void freshRecord_data();
    void freshRecord();
    void fieldNames();
    void changesAreSignalledOnce();
    void resetBringsTheFreshRecordBack();
};

void ScalesAndRecordTest::scaleTables_data()
{
    // QFETCH finds a column by this string and needs the same type, so a renamed or retyped column
    // must be changed in scaleTables too.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("fourPoint");
    QTest::addColumn<QString>("fivePoint");
    // Each row holds the letter, its points on the 4-point scale and its points on the 5-point
    // scale. The last is one more than the second throughout, as in 3.75 and 4.75 for A.
    const char *rows[][3] = {{"A+", "4", "5"},     {"A", "3.75", "4.75"}, {"B+", "3.5", "4.5"},
                             {"B", "3", "4"},      {"C+", "2.5", "3.5"},  {"C", "2", "3"},
                             {"D+", "1.5", "2.5"}, {"D", "1", "2"},       {"F", "0", "1"}};
    // The index is passed on as the position, so the order of the entries is tested as well: i = 1
    // expects A with 3.75 and 4.75 in the second place of both tables.
    for (int i = 0; i < 9; ++i)
        QTest::newRow(rows[i][0]) << i << rows[i][0] << rows[i][1] << rows[i][2];
}

void ScalesAndRecordTest::scaleTables()
{
    QFETCH(int, position);
    QFETCH(QString, letter);
    QFETCH(QString, fourPoint);
    QFETCH(QString, fivePoint);
    const auto &four = GradeScale::fourPoint().entries()[position];
    const auto &five = GradeScale::fivePoint().entries()[position];
    QCOMPARE(four.letter.toString(), letter);
    // Points are compared as text, so "4" would not match "4.0".
    QCOMPARE(four.points.toString(), fourPoint);
    QCOMPARE(five.letter.toString(), letter);
    QCOMPARE(five.points.toString(), fivePoint);
}

void ScalesAndRecordTest::lookupsThatFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fourPoint");
    QTest::addColumn<QString>("fivePoint");
    // On the 4-point scale F is found and gives "0", which must stay distinct from a grade that is
    // not found.
    QTest::newRow("F earns nothing on 4, one on 5") << "F" << "0" << "1";
    QTest::newRow("A") << "A" << "3.75" << "4.75";
    QTest::newRow("A+") << "A+" << "4" << "5";
}

void ScalesAndRecordTest::lookupsThatFind()
{
    QFETCH(QString, text);
    QFETCH(QString, fourPoint);
    QFETCH(QString, fivePoint);
    // The fallback is a text that no row expects. A failed lookup then shows up as "none" in the
    // comparison, and an empty result is never dereferenced.
    QCOMPARE(GradeScale::fourPoint().lookup(text).value_or(u"none").toString(), fourPoint);
    QCOMPARE(GradeScale::fivePoint().lookup(text).value_or(u"none").toString(), fivePoint);
}

void ScalesAndRecordTest::lookupsThatFail_data()
{
    QTest::addColumn<QString>("text");
    // The texts here differ from a valid grade by little: the lookup neither folds case nor trims
    // blanks.
    QTest::newRow("lower case") << "a+";
    QTest::newRow("space before") << " A+";
    QTest::newRow("space after") << "A+ ";
    // The text of a grade cell in a fresh record, so a grade not yet chosen has no points.
    QTest::newRow("placeholder") << "الدرجة";
    QTest::newRow("empty") << "";
    // Starts with the valid letter A, so matching only the beginning would wrongly find it.
    QTest::newRow("two letters") << "AB";
}

void ScalesAndRecordTest::lookupsThatFail()
{
    QFETCH(QString, text);
    // Tests whether there is a result, not its value; a found "0" would count as found.
    QVERIFY(!GradeScale::fourPoint().lookup(text));
    QVERIFY(!GradeScale::fivePoint().lookup(text));
}

void ScalesAndRecordTest::freshRecord_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<bool>("semesterShown");
    QTest::addColumn<QString>("hoursToolTip");
    QTest::addColumn<QString>("pointsToolTip");
    // The 4-point sheet shows the semester hours and points with tool tips; the 5-point sheet
    // hides them and leaves the tool tips empty.
    QTest::newRow("4-point") << SheetKind::FourPoint << true << "العبء" << "نقاط هذا الفصل";
    QTest::newRow("5-point") << SheetKind::FivePoint << false << "" << "";
}

void ScalesAndRecordTest::freshRecord()
{
    QFETCH(SheetKind, kind);
    QFETCH(bool, semesterShown);
    QFETCH(QString, hoursToolTip);
    QFETCH(QString, pointsToolTip);
    const GradeSheet sheet(SheetProfile::of(kind));
    // Rows are numbered from 1 up to and including rowCount.
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        // Row 1 alone starts checked and editable.
        QCOMPARE(sheet.check(row), row == 1 ? 1 : 0);
        QCOMPARE(sheet.isEditable(row), row == 1);
        QCOMPARE(sheet.rowText(FieldId::Name, row), QString());
        QCOMPARE(sheet.rowText(FieldId::Grade, row), QStringLiteral("الدرجة"));
        QCOMPARE(sheet.rowText(FieldId::Hours, row), QString());
        QCOMPARE(sheet.rowText(FieldId::GradePoints, row), QString());
        QCOMPARE(sheet.rowText(FieldId::Points, row), QString());
    }
    // The two previous figures start as zeros in different spellings, "0.0" and "0", while the
    // results below start as empty text.
    QCOMPARE(sheet.text(FieldId::PreviousAverage), QStringLiteral("0.0"));
    QCOMPARE(sheet.text(FieldId::PreviousHours), QStringLiteral("0"));
    for (auto result : {FieldId::Average, FieldId::SemesterAverage, FieldId::SemesterHours,
                        FieldId::SemesterPoints, FieldId::TotalHours, FieldId::TotalPoints,
                        FieldId::SubjectCount})
        QCOMPARE(sheet.text(result), QString());
    QCOMPARE(sheet.text(FieldId::SubjectCaption), QStringLiteral("عـــدد المـــــــــواد :"));
    QCOMPARE(sheet.isShown(FieldId::SemesterHours), semesterShown);
    QCOMPARE(sheet.isShown(FieldId::SemesterPoints), semesterShown);
    QCOMPARE(sheet.toolTip(FieldId::SemesterHours), hoursToolTip);
    QCOMPARE(sheet.toolTip(FieldId::SemesterPoints), pointsToolTip);
    // The caption already has its text while it is hidden, so text and visibility are separate.
    QVERIFY(!sheet.isShown(FieldId::SubjectCount));
    QVERIFY(!sheet.isShown(FieldId::SubjectCaption));
    QVERIFY(sheet.isShown(FieldId::Average));
    QCOMPARE(sheet.toolTip(FieldId::SubjectCount), QString());
    QVERIFY(!sheet.isBottomRuleShown());
    QCOMPARE(sheet.nameColumnLineBottom(), 352);
}

void ScalesAndRecordTest::fieldNames()
{
    // The Text names share one number series: names begin at 1, hours at 10, the previous average
    // and hours take 19 and 20, and grade points begin at 21. Hours in row 9 is therefore Text18.
    const struct
    {
        FieldId field;
        const char *name;
    } cases[] = {
        {FieldId::ofRow(FieldId::Name, 1), "Text1"},       {FieldId::ofRow(FieldId::Name, 9), "Text9"},
        {FieldId::ofRow(FieldId::Grade, 3), "Combo3"},     {FieldId::ofRow(FieldId::Hours, 1), "Text10"},
        {FieldId::ofRow(FieldId::Hours, 9), "Text18"},     {FieldId::ofRow(FieldId::GradePoints, 1), "Text21"},
        {FieldId::ofRow(FieldId::GradePoints, 9), "Text29"}, {FieldId::ofRow(FieldId::Points, 5), "p15"},
        {FieldId::of(FieldId::PreviousAverage), "Text19"}, {FieldId::of(FieldId::PreviousHours), "Text20"},
        {FieldId::of(FieldId::Average), "gpa"},            {FieldId::of(FieldId::SemesterAverage), "mid_gpa"},
        {FieldId::of(FieldId::SemesterHours), "hours"},    {FieldId::of(FieldId::TotalHours), "hourss"},
        {FieldId::of(FieldId::TotalPoints), "points_sum"}, {FieldId::of(FieldId::SubjectCount), "subjects_sum"},
    };
    // Each case is checked in both directions, from field to name and back.
    for (const auto &c : cases) {
        QCOMPARE(c.field.objectName(), QLatin1String(c.name));
        QVERIFY(FieldId::fromObjectName(QString::fromLatin1(c.name)) == c.field);
    }
    // Numbers just outside a series, a leading zero, a foreign prefix and the empty name give no
    // field.
    for (const char *notAField : {"Text0", "Text30", "Combo10", "p10", "p20", "Text010", "Check1", ""})
        QVERIFY2(!FieldId::fromObjectName(QString::fromLatin1(notAField)), notAField);
}

void ScalesAndRecordTest::changesAreSignalledOnce()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    QSignalSpy texts(&sheet, &GradeSheet::textChanged);
    QSignalSpy editable(&sheet, &GradeSheet::editableChanged);
    sheet.setRowText(FieldId::Hours, 4, QStringLiteral("3"));
    // Writing the text that is already there must not signal again.
    sheet.setRowText(FieldId::Hours, 4, QStringLiteral("3"));
    QCOMPARE(texts.count(), 1);
    QVERIFY(texts.at(0).at(0).value<FieldId>() == FieldId::ofRow(FieldId::Hours, 4));
    sheet.setEditable(4, true);
    sheet.setEditable(1, false); // row 1 is never locked
    // The one signal comes from unlocking row 4; the refused change to row 1 sends none.
    QCOMPARE(editable.count(), 1);
    QVERIFY(sheet.isEditable(1));
}

void ScalesAndRecordTest::resetBringsTheFreshRecordBack()
{
    // Semester hours start hidden on this sheet, so showing them below is a real change for reset
    // to undo.
    GradeSheet sheet(SheetProfile::of(SheetKind::FivePoint));
    sheet.setCheck(3, 1);
    sheet.setEditable(3, true);
    sheet.setRowText(FieldId::Hours, 3, QStringLiteral("3"));
    sheet.setShown(FieldId::SemesterHours, true);
    sheet.showBottomRule(320);
    sheet.reset();
    QCOMPARE(sheet.check(3), 0);
    QVERIFY(!sheet.isEditable(3));
    QCOMPARE(sheet.rowText(FieldId::Hours, 3), QString());
    QVERIFY(!sheet.isShown(FieldId::SemesterHours));
    QVERIFY(!sheet.isBottomRuleShown());
    // The value freshRecord expects too, even after a rule was shown at 320.
    QCOMPARE(sheet.nameColumnLineBottom(), 352);
}

QTEST_APPLESS_MAIN(ScalesAndRecordTest)
#include "test_scales_and_record.moc"
