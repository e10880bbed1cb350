// SPDX-License-Identifier: GPL-3.0-or-later
// Row editing on the record alone, without a window.

#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <QTest>

using namespace sheet;

Q_DECLARE_METATYPE(sheet::SheetKind)

namespace {

QStringList allHours(const GradeSheet &sheet)
{
    QStringList hours;
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        hours << sheet.rowText(FieldId::Hours, row);
    return hours;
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
};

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

void RowEditingTest::rowOneSwitchOnlyCounts()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FourPoint));
    sheet.setRowText(FieldId::Hours, 1, QStringLiteral("3"));
    switchRow(sheet, 1, false);
    QCOMPARE(sheet.check(1), 0);
    QVERIFY(sheet.isEditable(1));
    QCOMPARE(sheet.rowText(FieldId::Hours, 1), QStringLiteral("3"));
}

void RowEditingTest::gradePointsFollowTheGradeShown_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("before"); // a grade set first, or nothing
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("points");
    QTest::newRow("letter on 4-point") << SheetKind::FourPoint << "" << "A" << "3.75";
    QTest::newRow("letter on 5-point") << SheetKind::FivePoint << "" << "A" << "4.75";
    QTest::newRow("F on 4-point") << SheetKind::FourPoint << "" << "F" << "0";
    QTest::newRow("F on 5-point") << SheetKind::FivePoint << "" << "F" << "1";
    QTest::newRow("another letter replaces") << SheetKind::FourPoint << "A+" << "C" << "2";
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
    if (!before.isEmpty())
        setGrade(sheet, 5, before);
    setGrade(sheet, 5, grade);
    QCOMPARE(sheet.rowText(FieldId::Grade, 5), grade);
    QCOMPARE(sheet.rowText(FieldId::GradePoints, 5), points);
    QCOMPARE(sheet.rowText(FieldId::GradePoints, 4), QString());
}

void RowEditingTest::switchedOffRowKeepsGradeAndPoints()
{
    GradeSheet sheet(SheetProfile::of(SheetKind::FivePoint));
    switchRow(sheet, 3, true);
    setGrade(sheet, 3, QStringLiteral("B+"));
    switchRow(sheet, 3, false);
    QCOMPARE(sheet.rowText(FieldId::Grade, 3), QStringLiteral("B+"));
    QCOMPARE(sheet.rowText(FieldId::GradePoints, 3), QStringLiteral("4.5"));
}

void RowEditingTest::fillDown_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("sourceHours");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QStringList>("hours"); // rows 1 to 9 afterwards
    const QString o = QStringLiteral("old");
    QTest::newRow("from row 1 into rows 2, 4, 5")
        << 1 << "3" << QList<int>{2, 4, 5} << QStringList{"3", "3", "", "3", "3", "", "", "", ""};
    QTest::newRow("empty source empties the ticked rows")
        << 1 << "" << QList<int>{2, 3, 9} << QStringList{"", "", "", "", "", "", "", "", ""};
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
        switchRow(sheet, row, true);
        sheet.setRowText(FieldId::Hours, row, QStringLiteral("old"));
    }
    sheet.setRowText(FieldId::Hours, source, sourceHours);
    sheet::fillDown(sheet, source);
    QCOMPARE(allHours(sheet), hours);
}

void RowEditingTest::inputClearing_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<int>("input");
    QTest::addColumn<QString>("left");
    QTest::newRow("4-point previous average") << SheetKind::FourPoint << int(FieldId::PreviousAverage) << "";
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
    const auto field = static_cast<FieldId::Kind>(input);
    sheet.setText(field, QStringLiteral("3.5"));
    clearInput(sheet, field);
    QCOMPARE(sheet.text(field), left);
}

QTEST_APPLESS_MAIN(RowEditingTest)
#include "test_row_editing.moc"
