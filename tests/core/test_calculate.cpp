// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/calculate.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"
#include "test_helpers.h"

#include <QTest>

#include <vector>

using namespace sheet;

namespace {

// Runs calculate() on a GradeSheet and compares the texts, tooltips and visibility it leaves
// behind. A test describes the sheet as an Inputs, fill() writes it into the record, and after the
// run rowPoints() and results() read the figures back as lists. The expected lists in the data
// tables follow the field order of results(), so the two have to change together. The tooltip
// prefixes declared here begin with a space and get the figure appended, as in the prefix followed
// by "8".
const QString hoursTip = QStringLiteral(" العبء = ");
const QString pointsTip = QStringLiteral(" نقاط هذا الفصل = ");
const QString countTip = QStringLiteral(" عدد المواد = ");

// The numbers are kept as texts, because the tests also enter blanks, foreign digits and values
// out of range. The lists may be shorter than the sheet. The defaults give one ticked row and no
// earlier semesters, so Inputs{{"0.1"}, {"3"}} is a complete case.
struct Inputs
{
    QStringList hours;
    QStringList gradePoints;
    QString previousAverage = QStringLiteral("0.0");
    QString previousHours = QStringLiteral("0");
    int tickedRows = 1;
};

} // namespace
// Stands outside the anonymous namespace because the macro specialises a Qt template in the global
// one. It must come before the first addColumn or QFETCH that uses Inputs.
Q_DECLARE_METATYPE(Inputs)
namespace {

// Writes every row, not just those listed, so filling a sheet a second time leaves nothing of the
// first inputs.
void fill(GradeSheet &sheet, const Inputs &inputs)
{
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        // Rows count from 1 and the lists from 0. value() gives an empty text past the end of the
        // list, which blanks the remaining rows.
        sheet.setRowText(FieldId::Hours, row, inputs.hours.value(row - 1));
        sheet.setRowText(FieldId::GradePoints, row, inputs.gradePoints.value(row - 1));
        // Ticks rows 1 to tickedRows and unticks the rest. The tick is set on the record whatever
        // the row holds, so a row can be ticked and empty, or unticked with hours in it.
        sheet.setCheck(row, row <= inputs.tickedRows ? 1 : 0);
    }
    sheet.setText(FieldId::PreviousAverage, inputs.previousAverage);
    sheet.setText(FieldId::PreviousHours, inputs.previousHours);
}

// The worked sheet: 3 hours at 4, 3 at 3, 2 at 2.5, after 60 hours at 3.2.
Inputs workedInputs()
{
    // Row points are 12, 9 and 5, together 26 over 8 hours, a semester average of 3.25. The
    // earlier 60 hours at 3.2 bring 192 points, so the cumulative average is 218 / 68, shown as
    // 3.206.
    return {{"3", "3", "2"}, {"4", "3", "2.5"}, "3.2", "60", 3};
}

QStringList rowPoints(const GradeSheet &sheet)
{
    QStringList points;
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        points << sheet.rowText(FieldId::Points, row);
    return points;
}

// gpa, mid_gpa, hours, points, hourss, points_sum, subjects_sum
QStringList results(const GradeSheet &sheet)
{
    QStringList texts;
    for (auto field : {FieldId::Average, FieldId::SemesterAverage, FieldId::SemesterHours,
                       FieldId::SemesterPoints, FieldId::TotalHours, FieldId::TotalPoints,
                       FieldId::SubjectCount})
        texts << sheet.text(field);
    return texts;
}

// Pads an expected list to full length: three row points plus repeated("0", 6) make the nine rows.
QStringList repeated(const QString &text, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << text;
    return list;
}

} // namespace

class CalculateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedSheet_data();
    void workedSheet();
    void freshSheetStopsAtTheCumulativeAverage();
    void failures_data();
    void failures();
    void precision_data();
    void precision();
    void rowsThatCountAndRowsThatDoNot_data();
    void rowsThatCountAndRowsThatDoNot();
    void hostileTextsNeverShowInfinityOrNan_data();
    void hostileTextsNeverShowInfinityOrNan();
    void twoRunsGiveTheSameTexts();
};

// The grade points are entered directly here, not derived from a letter, so both kinds of sheet
// must give the same figures.
void CalculateTest::workedSheet_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::newRow("4-point") << SheetKind::FourPoint;
    QTest::newRow("5-point, same grade points") << SheetKind::FivePoint;
}

void CalculateTest::workedSheet()
{
    QFETCH(SheetKind, kind);
    GradeSheet sheet(SheetProfile::of(kind));
    fill(sheet, workedInputs());
    std::vector<int> counted;
    std::vector<QString> countLabel;
    // The label is read inside the callback because after the run only its last text, "3", would
    // be left. This shows that the label already holds k when the callback is told of k.
    calculate(sheet, [&](std::int16_t k) {
        counted.push_back(k);
        countLabel.push_back(sheet.text(FieldId::SubjectCount));
    });

    // Rows without hours or grade show "0" after a complete run. They are not left blank.
    QCOMPARE(rowPoints(sheet), QStringList({"12", "9", "5"}) + repeated("0", 6));
    QCOMPARE(results(sheet), QStringList({"3.206", "3.25", "8", "26", "68", "218", "3"}));
    QCOMPARE(sheet.toolTip(FieldId::SemesterHours), hoursTip + "8");
    QCOMPARE(sheet.toolTip(FieldId::SemesterPoints), pointsTip + "26");
    QCOMPARE(sheet.toolTip(FieldId::SubjectCount), countTip + "3");
    // Counting reports its start at 0 as well, so three ticked rows make four calls.
    QCOMPARE(counted, (std::vector<int>{0, 1, 2, 3}));
    QCOMPARE(countLabel, (std::vector<QString>{"0", "1", "2", "3"}));
    for (auto label : {FieldId::SubjectCaption, FieldId::SubjectCount, FieldId::SemesterHours,
                       FieldId::SemesterPoints})
        QVERIFY(sheet.isShown(label));
    QVERIFY(sheet.isBottomRuleShown());
    QCOMPARE(sheet.nameColumnLineBottom(), 320);
}

// With no hours now or before, the cumulative average would be 0 / 0. The run ends there without
// an exception leaving calculate(): the row points are written as 0 and all seven figures stay
// blank.
void CalculateTest::freshSheetStopsAtTheCumulativeAverage()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FivePoint));
    calculate(sheet);
    QCOMPARE(rowPoints(sheet), repeated("0", 9));
    QCOMPARE(results(sheet), repeated("", 7));
    // The rule, the line and the labels below appear even though no figure was reached, so showing
    // them does not depend on a successful run.
    QVERIFY(sheet.isBottomRuleShown());
    QCOMPARE(sheet.nameColumnLineBottom(), 320);
    for (auto label : {FieldId::SubjectCaption, FieldId::SubjectCount, FieldId::SemesterHours,
                       FieldId::SemesterPoints})
        QVERIFY(sheet.isShown(label));
    QCOMPARE(sheet.toolTip(FieldId::SemesterHours), QString());
    QCOMPARE(sheet.toolTip(FieldId::SubjectCount), QString());
}

// Each failure after a complete run: what the failing run wrote stays, and
// every figure it did not reach is cleared instead of showing the old run's.
void CalculateTest::failures_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QStringList>("results");

    const QStringList none = repeated("", 7);
    // 1e308 times 4 is beyond the double range of about 1.8e308. Rows 1 to 3 were written before
    // that; row 4 and those after it are blank, not "0".
    QTest::newRow("row 4's product overflows")
        << Inputs{{"3", "3", "2", "1e308"}, {"4", "3", "2.5", "4"}, "3.2", "60", 4}
        << (QStringList({"12", "9", "5"}) + repeated("", 6)) << none;
    // Here the text itself cannot be read as a double, so row 2 fails before there is a product.
    QTest::newRow("row 2's hours beyond the double range")
        << Inputs{{"3", "1e400"}, {"4", "3"}, "3.2", "60", 2}
        << (QStringList({"12"}) + repeated("", 8)) << none;
    // 1e39 fits a double but not a single, whose limit is about 3.4e38. The empty grades make the
    // row points 0, so the rows are finished before the failure.
    QTest::newRow("semester hours beyond single precision")
        << Inputs{{"1e39"}, {}, "3.2", "60", 1} << repeated("0", 9) << none;
    // Row 1 is written as 12, then 1e200 times 1e200 gives 1e400, which no double holds.
    QTest::newRow("previous points overflow")
        << Inputs{{"3"}, {"4"}, "1e200", "1e200", 1} << (QStringList({"12"}) + repeated("0", 8)) << none;
    // The hours cancel to 0, but rows 1 and 3 bring 1.5e308 points each and their sum of 3e308
    // overflows. Rows 2 and 4 multiply a negative number by 0 and must still show "0", without a
    // minus sign.
    QTest::newRow("first sum of row points overflows")
        << Inputs{{"1e308", "-1e308", "1e308", "-1e308"}, {"1.5", "0", "1.5", "0"}, "0", "0", 4}
        << QStringList({"1.5E+308", "0", "1.5E+308", "0", "0", "0", "0", "0", "0"}) << none;
    // Total hours are 8 - 8 = 0 while the total points are 32 - 25.6 = 6.4, so this is a division
    // of a non-zero number by zero.
    QTest::newRow("previous hours cancel the semester hours")
        << Inputs{{"8"}, {"4"}, "3.2", "-8", 1} << (QStringList({"32"}) + repeated("0", 8)) << none;
    QTest::newRow("previous hours empty and no hours")
        << Inputs{{}, {}, "", "", 1} << repeated("0", 9) << none;
    // The earlier figures alone still give 192 / 60 = 3.2. The semester average is then 0 / 0, so
    // the cumulative average is the one figure left standing.
    QTest::newRow("no hours this semester")
        << Inputs{{}, {}, "3.2", "60", 3} << repeated("0", 9)
        << (QStringList({"3.2"}) + repeated("", 6));
}

void CalculateTest::failures()
{
    QFETCH(Inputs, inputs);
    QFETCH(QStringList, points);
    QFETCH(QStringList, results);
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    // A complete run comes first so that there are old figures and tooltips which the failing run
    // could wrongly leave on the sheet.
    fill(sheet, workedInputs());
    calculate(sheet);
    // Confirms that the first run got as far as the subject count, the last entry of results().
    // The :: is needed because the fetched list of the same name hides the function.
    QCOMPARE(::results(sheet).last(), QStringLiteral("3"));

    fill(sheet, inputs);
    std::vector<int> counted;
    calculate(sheet, [&](std::int16_t k) { counted.push_back(k); });
    QCOMPARE(rowPoints(sheet), points);
    QCOMPARE(::results(sheet), results);
    // Each of these runs ends before the counting starts, so the callback is not called even with
    // 0.
    QVERIFY(counted.empty());
    // The tooltips go back to what the 4-point sheet has at start.
    QCOMPARE(sheet.toolTip(FieldId::SemesterHours), QStringLiteral("العبء"));
    QCOMPARE(sheet.toolTip(FieldId::SemesterPoints), QStringLiteral("نقاط هذا الفصل"));
    QCOMPARE(sheet.toolTip(FieldId::SubjectCount), QString());
    QVERIFY(sheet.isBottomRuleShown());
    QVERIFY(sheet.isShown(FieldId::SubjectCount));
}

void CalculateTest::precision_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("firstRowPoints");
    QTest::addColumn<QString>("semesterHours");
    QTest::addColumn<QString>("totalHours");
    QTest::addColumn<QString>("semesterPoints");
    // The total hours add the hours as shown, not their single-precision tail.
    QTest::newRow("0.1 hours at 3 shows 0.3")
        << Inputs{{"0.1"}, {"3"}} << "0.3" << "0.1" << "0.1" << "0.3";
    // Widened to a double, a single 0.3 shows as 0.300000011920929. Adding that to the previous
    // hours would bring the tail into the total.
    QTest::newRow("0.3 semester hours in single precision")
        << Inputs{{"0.3"}, {"4"}} << "1.2" << "0.3" << "0.3" << "1.2";
    // The points are 5.2 + 9 + 4 = 18.2, and the hours 6.3 now and 66.3 with the earlier 60.
    QTest::newRow("1.3, 3 and 2 hours after 60")
        << Inputs{{"1.3", "3", "2"}, {"4", "3", "2"}, "3", "60", 3} << "5.2" << "6.3" << "66.3" << "18.2";
    QTest::newRow("0.3 hours after 0.1")
        << Inputs{{"0.3"}, {"4"}, "3", "0.1", 1} << "1.2" << "0.3" << "0.4" << "1.2";
    QTest::newRow("Arabic-Indic hours")
        << Inputs{{"٣", "۲٫٥"}, {"4", "2"}, "0.0", "0", 2} << "12" << "5.5" << "5.5" << "17";
}

void CalculateTest::precision()
{
    QFETCH(Inputs, inputs);
    QFETCH(QString, firstRowPoints);
    QFETCH(QString, semesterHours);
    QFETCH(QString, totalHours);
    QFETCH(QString, semesterPoints);
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    fill(sheet, inputs);
    calculate(sheet);
    QCOMPARE(sheet.rowText(FieldId::Points, 1), firstRowPoints);
    QCOMPARE(sheet.text(FieldId::SemesterHours), semesterHours);
    QCOMPARE(sheet.text(FieldId::TotalHours), totalHours);
    QCOMPARE(sheet.text(FieldId::SemesterPoints), semesterPoints);
}

void CalculateTest::rowsThatCountAndRowsThatDoNot_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<int>("untickFirstRow");
    QTest::addColumn<QStringList>("results");
    // The 3 hours without a grade stay in the divisor: 12 points over 6 hours give 2.
    QTest::newRow("hours without a grade lower both averages")
        << Inputs{{"3", "3"}, {"4", ""}, "0", "0", 2} << 0
        << QStringList({"2", "2", "6", "12", "6", "12", "2"});
    // The row adds neither hours nor points, so the average stays 12 / 3 = 4, but its tick still
    // counts and the subject count is 2.
    QTest::newRow("a grade without hours adds nothing")
        << Inputs{{"3", ""}, {"4", "3"}, "0", "0", 2} << 0
        << QStringList({"4", "4", "3", "12", "3", "12", "2"});
    QTest::newRow("an empty ticked row only counts")
        << Inputs{{"3"}, {"4"}, "0", "0", 5} << 0 << QStringList({"4", "4", "3", "12", "3", "12", "5"});
    // The tick decides only the subject count. Both rows are summed, 21 points over 6 hours, while
    // one subject is counted.
    QTest::newRow("unticked first row still enters the sums")
        << Inputs{{"3", "3"}, {"4", "3"}, "0", "0", 2} << 1
        << QStringList({"3.5", "3.5", "6", "21", "6", "21", "1"});
    QTest::newRow("blank previous figures read as zero")
        << Inputs{{"3"}, {"4"}, " ", "", 1} << 0 << QStringList({"4", "4", "3", "12", "3", "12", "1"});
}

void CalculateTest::rowsThatCountAndRowsThatDoNot()
{
    QFETCH(Inputs, inputs);
    QFETCH(int, untickFirstRow);
    QFETCH(QStringList, results);
    GradeSheet sheet(SheetProfile::of(SheetKind::FivePoint));
    fill(sheet, inputs);
    // Done after fill(), which ticks from the top and so cannot leave out row 1 alone.
    if (untickFirstRow)
        sheet.setCheck(1, 0);
    calculate(sheet);
    QCOMPARE(::results(sheet), results);
}

void CalculateTest::hostileTextsNeverShowInfinityOrNan_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("1e308") << "1e308";
    QTest::newRow("1e400") << "1e400";
    QTest::newRow("100,000 digits") << QString(100'000, u'9');
    // The literal is split so that the 5 does not become part of the octal escape before it. The
    // length is given because the text would otherwise end at the first NUL.
    QTest::newRow("NUL characters") << QString::fromUtf16(u"3\0\0" "5", 4);
    QTest::newRow("Arabic letters") << "ثلاث";
    QTest::newRow("lone sign") << "-";
    QTest::newRow("negative huge") << "-1.7e308";
    QTest::newRow("just below the largest double") << "1.79769313486231e308";
}

void CalculateTest::hostileTextsNeverShowInfinityOrNan()
{
    QFETCH(QString, text);
    // Covers a row with a grade, a row beyond the worked ones and both previous figures. Every
    // field gets a fresh sheet, so one bad text is tried at a time.
    for (auto field : {FieldId::ofRow(FieldId::Hours, 1), FieldId::ofRow(FieldId::Hours, 5),
                       FieldId::of(FieldId::PreviousAverage), FieldId::of(FieldId::PreviousHours)}) {
        GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
        fill(sheet, workedInputs());
        sheet.setText(field, text);
        calculate(sheet);
        // A blank figure passes: a run may stop, but it must not show a result that is no number.
        for (const QString &shown : rowPoints(sheet) + ::results(sheet)) {
            QVERIFY2(!shown.contains(QLatin1String("inf"), Qt::CaseInsensitive)
                         && !shown.contains(QLatin1String("nan"), Qt::CaseInsensitive),
                     qPrintable(field.objectName() + ": " + shown));
        }
    }
}

// The second run starts from a sheet that already holds results. None of them may enter the sums,
// and the count has to begin at 0 again.
void CalculateTest::twoRunsGiveTheSameTexts()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    fill(sheet, workedInputs());
    calculate(sheet);
    const QStringList first = rowPoints(sheet) + results(sheet);
    std::vector<int> counted;
    calculate(sheet, [&](std::int16_t k) { counted.push_back(k); });
    QCOMPARE(rowPoints(sheet) + results(sheet), first);
    QCOMPARE(counted, (std::vector<int>{0, 1, 2, 3}));
}

QTEST_APPLESS_MAIN(CalculateTest)
#include "test_calculate.moc"
