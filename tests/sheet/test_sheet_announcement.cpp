// SPDX-License-Identifier: GPL-3.0-or-later
// The outcome of a calculation as a screen reader receives it: a listener on
// the AT-SPI bus, as Orca listens, hears one shown notification per
// calculation, carrying the figures (or what is missing), and none for
// anything else the user does. Runs on Xvfb in a private D-Bus session with
// its own accessibility bus (with-display.sh --atspi).

#include "atspi_client.h"
#include "sheet_fixture.h"

#include "runtime/accessibility.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace sheet;
using namespace sheettest;

namespace {

void press(QPushButton *button)
{
    button->click();
    settle();
}

} // namespace

class TestSheetAnnouncement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void outcomeOfACalculation_data();
    void outcomeOfACalculation();
    void ungradedRowsAreNamedFirst_data();
    void ungradedRowsAreNamedFirst();
    void failedCalculationNamesWhatIsMissing();
    void editingAnnouncesNothing();

private:
    AtspiClient m_listener;
};

void TestSheetAnnouncement::initTestCase()
{
    testsupport::failOnAccessibilityWarnings();
    QVERIFY2(m_listener.start(), "no announcement reached the AT-SPI bus");
}

void TestSheetAnnouncement::cleanupTestCase()
{
    m_listener.stop();
}

void TestSheetAnnouncement::init()
{
    testsupport::failOnAccessibilityWarnings();
    m_listener.takeShown();
}

void TestSheetAnnouncement::outcomeOfACalculation_data()
{
    QTest::addColumn<SheetKind>("kind");
    QTest::addColumn<QString>("outcome");
    // 3 + 3 + 2 hours at A+, B, C+ after 60 hours at 3.2 (192 points): the
    // seven results in the window's order, decimal points in words.
    QTest::newRow("4-point: 26 points this semester")
        << SheetKind::FourPoint
        << QStringLiteral("المعدل التراكمي 3 فاصل 2 0 6، المعدل الفصلي 3 فاصل 2 5، مجموع الساعات 68، "
                          "مجموع النقاط 218، عدد المواد 3، العبء 8، نقاط هذا الفصل 26");
    QTest::newRow("5-point: 34 points this semester")
        << SheetKind::FivePoint
        << QStringLiteral("المعدل التراكمي 3 فاصل 3 2 4، المعدل الفصلي 4 فاصل 2 5، مجموع الساعات 68، "
                          "مجموع النقاط 226، عدد المواد 3، العبء 8، نقاط هذا الفصل 34");
}

// Once per press, also when the figures are the same as last time: the press
// is the question, and the user hears its answer; the focus stays put.
void TestSheetAnnouncement::outcomeOfACalculation()
{
    QFETCH(SheetKind, kind);
    QFETCH(QString, outcome);
    auto window = openSheet(kind);
    auto *calculateButton = child<QPushButton>(window.get(), "Command1");
    calculateButton->setFocus();

    fillWorkedSheet(*window);
    QCOMPARE(m_listener.takeShownAfterOne(), QStringList{outcome});
    QCOMPARE(QApplication::focusWidget(), calculateButton);

    press(calculateButton);
    QCOMPARE(m_listener.takeShownAfterOne(), QStringList{outcome});
}

void TestSheetAnnouncement::ungradedRowsAreNamedFirst_data()
{
    QTest::addColumn<int>("rows"); // ticked, from row 1
    QTest::addColumn<QStringList>("grades");
    QTest::addColumn<QStringList>("hours");
    QTest::addColumn<QString>("outcome");
    // Tabbing name, hours and the previous figures, then calculating: row 1's
    // grade list comes after the calculate button. 93 points in 33 hours.
    QTest::newRow("row 1 left at its placeholder")
        << 1 << QStringList{QStringLiteral("الدرجة")} << QStringList{"3"}
        << QStringLiteral("المادة 1 بلا درجة، المعدل التراكمي 2 فاصل 8 1 8، المعدل الفصلي 0، مجموع الساعات 33، "
                          "مجموع النقاط 93، عدد المواد 1، العبء 3، نقاط هذا الفصل 0");
    // F is a grade worth nothing; a typed "E" is no grade; row 4 has no hours
    // to count. 12 points this semester, 204 in all.
    QTest::newRow("a typed letter of no scale; F; a row without hours")
        << 4 << QStringList{"A+", "E", "F", ""} << QStringList{"3", "3", "2", ""}
        << QStringLiteral("المادة 2 بلا درجة، المعدل التراكمي 3، المعدل الفصلي 1 فاصل 5، مجموع الساعات 68، "
                          "مجموع النقاط 204، عدد المواد 4، العبء 8، نقاط هذا الفصل 12");
}

// What a sighted student sees in an empty grade box is said before the
// figures it made wrong.
void TestSheetAnnouncement::ungradedRowsAreNamedFirst()
{
    QFETCH(int, rows);
    QFETCH(QStringList, grades);
    QFETCH(QStringList, hours);
    QFETCH(QString, outcome);
    auto window = openSheet(SheetKind::FourPoint);
    GradeSheet &record = window->record();
    for (int row = 1; row <= rows; ++row) {
        switchRow(record, row, true);
        setGrade(record, row, grades.at(row - 1));
        record.setRowText(FieldId::Hours, row, hours.at(row - 1));
    }
    const bool onePrevious = rows == 1;
    record.setText(FieldId::PreviousAverage, onePrevious ? QStringLiteral("3.1") : QStringLiteral("3.2"));
    record.setText(FieldId::PreviousHours, onePrevious ? QStringLiteral("30") : QStringLiteral("60"));
    press(child<QPushButton>(window.get(), "Command1"));
    QCOMPARE(m_listener.takeShownAfterOne(), QStringList{outcome});
}

// No hours this semester: the cumulative average still comes from the
// previous semesters, the rest of the run fails at the semester average.
void TestSheetAnnouncement::failedCalculationNamesWhatIsMissing()
{
    auto window = openSheet(SheetKind::FourPoint);
    GradeSheet &record = window->record();
    record.setText(FieldId::PreviousAverage, QStringLiteral("3.1"));
    record.setText(FieldId::PreviousHours, QStringLiteral("30"));
    press(child<QPushButton>(window.get(), "Command1"));
    QCOMPARE(m_listener.takeShownAfterOne(),
             QStringList{QStringLiteral(
                 "المعدل التراكمي 3 فاصل 1، لم يحسب المعدل الفصلي، مجموع الساعات، مجموع النقاط، "
                 "عدد المواد، العبء، نقاط هذا الفصل")});

    record.setText(FieldId::PreviousAverage, QString());
    record.setText(FieldId::PreviousHours, QString());
    press(child<QPushButton>(window.get(), "Command1"));
    QCOMPARE(m_listener.takeShownAfterOne(),
             QStringList{QStringLiteral(
                 "لم يحسب المعدل التراكمي، المعدل الفصلي، مجموع الساعات، مجموع النقاط، "
                 "عدد المواد، العبء، نقاط هذا الفصل")});
}

// Typing, choosing grades by arrows and ticking rows change figures and
// names on the sheet, but only a calculation is announced.
void TestSheetAnnouncement::editingAnnouncesNothing()
{
    auto window = openSheet(SheetKind::FivePoint);
    fillWorkedSheet(*window);
    // The calculation is heard, so that the silence below is the editing's.
    QCOMPARE(m_listener.takeShownAfterOne().size(), 1);

    auto *grade = child<QComboBox>(window.get(), "Combo2");
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Down);
    QTest::keyClick(grade, Qt::Key_Down);
    auto *hours = child<QLineEdit>(window.get(), "Text11");
    hours->setFocus();
    typeKeys(hours, QStringLiteral("4"));
    switchRow(window->record(), 4, true);
    typeKeys(child<QLineEdit>(window.get(), "Text19"), QStringLiteral("5"));
    QTest::qWait(AtspiClient::quietMs);
    QCOMPARE(m_listener.takeShown(), QStringList{});
}

QTEST_MAIN(TestSheetAnnouncement)
#include "test_sheet_announcement.moc"
