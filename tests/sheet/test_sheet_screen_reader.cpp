// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet as a screen reader reads it over the AT-SPI bus: the grade a list
// shows is in its name, every field's text comes whole out of the attribute
// runs Orca joins, an opened list reports its current item, labels and fields
// are related, locked rows are not sensitive, the row switches say what
// unticking does, and the fill-down is an action a reader can invoke. Runs on
// Xvfb in a private D-Bus session with its own accessibility bus
// (with-display.sh --atspi).

#include "atspi_client.h"
#include "sheet_fixture.h"

#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

using namespace sheet;
using namespace sheettest;

namespace {

QString shown(const QJsonObject &answer)
{
    return QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact));
}

QStringList strings(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &value : array.toArray())
        list.append(value.toString());
    return list;
}

// The targets of the object's relations of one type, in the order given.
QStringList related(const QJsonObject &answer, const QString &type)
{
    QStringList targets;
    for (const QJsonValue &relation : answer.value(QStringLiteral("relations")).toArray()) {
        if (relation.toArray().at(0).toString() == type)
            targets += strings(relation.toArray().at(1));
    }
    return targets;
}

QStringList states(const QJsonObject &answer)
{
    return strings(answer.value(QStringLiteral("states")));
}

const QString LabelledBy = QStringLiteral("labelled by");
const QString LabelFor = QStringLiteral("label for");

} // namespace

class TestSheetScreenReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window's accessibility table is built with it.
    void init() { testsupport::failOnAccessibilityWarnings(); }
    void initTestCase();
    void cleanupTestCase();
    void gradeLetterIsInTheListsName();
    void fieldsReadWhole_data();
    void fieldsReadWhole();
    void openedListReportsItsCurrentItem();
    void labelsAndFieldsAreRelated();
    void lockedRowsAreNotSensitive();
    void rowSwitchesSayTheyClearTheHours();
    void fillDownIsAnAction();

private:
    AtspiClient m_reader;
};

void TestSheetScreenReader::initTestCase()
{
    testsupport::failOnAccessibilityWarnings();
    QVERIFY2(m_reader.start(), "the AT-SPI listener heard nothing of this process");
}

void TestSheetScreenReader::cleanupTestCase()
{
    m_reader.stop();
}

// A review of the window, which reads the list's name, hears the letter.
void TestSheetScreenReader::gradeLetterIsInTheListsName()
{
    auto window = openSheet(SheetKind::FourPoint);
    auto *grade = child<QComboBox>(window.get(), "Combo1");
    grade->setFocus();
    grade->setCurrentIndex(4);
    QCOMPARE(grade->currentText(), QStringLiteral("C+"));
    const QJsonObject list = m_reader.object(QStringLiteral("درجة المادة 1، C+"));
    QVERIFY2(!list.contains(QStringLiteral("error")), qPrintable(shown(list)));
    QCOMPARE(list.value(QStringLiteral("role")).toString(), QStringLiteral("combo box"));
    QVERIFY(states(list).contains(QStringLiteral("focused")));
}

void TestSheetScreenReader::fieldsReadWhole_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name"); // accessible
    QTest::addColumn<QString>("text");
    QTest::newRow("previous hours, two digits") << "Text20" << QStringLiteral("الساعات السابقة") << "60";
    QTest::newRow("previous average, a decimal") << "Text19" << QStringLiteral("المعدل السابق") << "3.1";
    QTest::newRow("one character") << "Text10" << QStringLiteral("ساعات المادة 1") << "3";
    QTest::newRow("an Arabic name") << "Text1" << QStringLiteral("اسم المادة 1") << QStringLiteral("رياضيات");
    QTest::newRow("mixed directions") << "Text1" << QStringLiteral("اسم المادة 1") << QStringLiteral("فيزياء 2 (B)");
    QTest::newRow("empty") << "Text1" << QStringLiteral("اسم المادة 1") << "";
    QTest::newRow("a grade list's field") << "Combo1" << QStringLiteral("درجة المادة 1") << "B+";
}

// Orca asks the attribute run at each offset and speaks what the runs cover.
void TestSheetScreenReader::fieldsReadWhole()
{
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto window = openSheet(SheetKind::FourPoint);
    QWidget *control = named<QWidget>(window.get(), objectName);
    auto *field = qobject_cast<QLineEdit *>(control);
    if (auto *list = qobject_cast<QComboBox *>(control))
        field = list->lineEdit();
    QVERIFY(field);
    field->setText(text);
    field->setFocus();
    QVERIFY(field->hasFocus());

    const QJsonObject answer = m_reader.object(name, QStringLiteral("text"));
    QVERIFY2(!answer.contains(QStringLiteral("error")), qPrintable(shown(answer)));
    QCOMPARE(answer.value(QStringLiteral("text")).toString(), text);
    QCOMPARE(answer.value(QStringLiteral("orcaLine")).toString(), text);
    const QJsonArray runs = answer.value(QStringLiteral("runs")).toArray();
    QCOMPARE(runs.size(), text.isEmpty() ? 0 : 1);
    for (const QJsonValue &run : runs) {
        QCOMPARE(run.toArray().at(0).toInt(), 0);
        QCOMPARE(run.toArray().at(1).toInt(), int(text.size()));
    }
}

// Alt+Down opens the list; the reader hears the item the arrows start from,
// the one the list frames, after the list itself took the focus (Qt reports
// the item only before that, and a reader then says the list alone).
void TestSheetScreenReader::openedListReportsItsCurrentItem()
{
    auto window = openSheet(SheetKind::FourPoint);
    auto *grade = child<QComboBox>(window.get(), "Combo1");
    grade->setFocus();
    const QString list = QStringLiteral("list\t");
    // Nothing chosen yet, the list frames its first letter; then the one chosen.
    for (const QString &expected : {QStringLiteral("A+"), QStringLiteral("B")}) {
        m_reader.takeFocused();
        QTest::keyClick(grade, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(grade->view()->isVisible());
        const QString item = QStringLiteral("list item\t") + expected;
        QStringList heard;
        const bool itemAfterList = m_reader.waitFor(
            [&] {
                heard += m_reader.takeFocused();
                const qsizetype listFocused = heard.indexOf(list);
                return listFocused >= 0 && heard.indexOf(item, listFocused) > listFocused;
            },
            10000);
        QVERIFY2(itemAfterList, qPrintable(heard.join(u'|')));
        // Not by Escape: the key events the accessibility bridge holds for
        // the reader are never freed once the list they went to is gone.
        grade->hidePopup();
        QTRY_VERIFY(!grade->view()->isVisible());
        grade->setCurrentIndex(3);
        QCOMPARE(grade->currentText(), QStringLiteral("B"));
    }
}

void TestSheetScreenReader::labelsAndFieldsAreRelated()
{
    auto window = openSheet(SheetKind::FourPoint);
    // A column title labels the fields under it; they keep their own names
    // for a reader, which would speak the title instead and lose the row.
    QCOMPARE(related(m_reader.object(QStringLiteral("ساعات المادة 3")), LabelledBy), QStringList{});
    QStringList names;
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        names << QStringLiteral("اسم المادة %1").arg(row);
    QCOMPARE(related(m_reader.object(QStringLiteral("اسم المادة"), QStringLiteral("label")), LabelFor), names);
    // A caption and its field, both named alike.
    QCOMPARE(related(m_reader.object(QStringLiteral("المعدل السابق"), QStringLiteral("text")), LabelledBy),
             QStringList{QStringLiteral("المعدل السابق")});
    QCOMPARE(related(m_reader.object(QStringLiteral("الساعات السابقة"), QStringLiteral("label")), LabelFor),
             QStringList{QStringLiteral("الساعات السابقة")});
    // A result's caption has no name of its own; its figure carries the title.
    const QJsonObject average = m_reader.object(QStringLiteral("المعدل التراكمي"), QStringLiteral("label"));
    QCOMPARE(related(average, LabelledBy), QStringList{QString()});
}

void TestSheetScreenReader::lockedRowsAreNotSensitive()
{
    auto window = openSheet(SheetKind::FourPoint);
    const QString name = QStringLiteral("اسم المادة 2");
    const QStringList locked = states(m_reader.object(name));
    QVERIFY2(!locked.contains(QStringLiteral("sensitive")) && !locked.contains(QStringLiteral("enabled")),
             qPrintable(locked.join(u' ')));
    QVERIFY(states(m_reader.object(QStringLiteral("اسم المادة 1"))).contains(QStringLiteral("sensitive")));

    switchRow(window->record(), 2, true);
    const QStringList open = states(m_reader.object(name));
    QVERIFY2(open.contains(QStringLiteral("sensitive")) && open.contains(QStringLiteral("enabled")),
             qPrintable(open.join(u' ')));
}

// Row 1's switch only counts the subject; the others empty the hours.
void TestSheetScreenReader::rowSwitchesSayTheyClearTheHours()
{
    auto window = openSheet(SheetKind::FivePoint);
    const QString clears = QStringLiteral("إزالة التحديد تمسح ساعات المادة");
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        const QJsonObject rowSwitch = m_reader.object(QStringLiteral("المادة %1").arg(row), QStringLiteral("check box"));
        QCOMPARE(rowSwitch.value(QStringLiteral("description")).toString(), row == 1 ? QString() : clears);
    }
}

// Hours 1 to 3 offer the double click's fill-down by name; it fills the
// ticked rows below, as the double click does.
void TestSheetScreenReader::fillDownIsAnAction()
{
    const QString fillDown = QStringLiteral("املأ بقية المواد");
    auto window = openSheet(SheetKind::FourPoint);
    GradeSheet &record = window->record();
    for (int row : {2, 3, 5})
        switchRow(record, row, true);
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        const QJsonObject hours = m_reader.object(QStringLiteral("ساعات المادة %1").arg(row));
        QCOMPARE(strings(hours.value(QStringLiteral("actions"))).contains(fillDown), row <= 3);
    }
    record.setRowText(FieldId::Hours, 2, QStringLiteral("4"));
    const QJsonObject done = m_reader.doAction(QStringLiteral("ساعات المادة 2"), fillDown);
    QVERIFY2(done.value(QStringLiteral("done")).toBool(), qPrintable(shown(done)));
    QTRY_COMPARE(record.rowText(FieldId::Hours, 5), QStringLiteral("4"));
    QCOMPARE(record.rowText(FieldId::Hours, 3), QStringLiteral("4"));
    QCOMPARE(record.rowText(FieldId::Hours, 4), QString());
    QCOMPARE(record.rowText(FieldId::Hours, 1), QString());
}

QTEST_MAIN(TestSheetScreenReader)
#include "test_sheet_screen_reader.moc"
