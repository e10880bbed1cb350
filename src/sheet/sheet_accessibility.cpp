// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_accessibility.h"

#include "runtime/accessibility.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_captions.h"
#include "sheet/sheet_profile.h"

#include <QStringList>
#include <QWidget>

namespace sheet {

namespace {

using runtime::AccessibleControl;

// A caption as a reader is given it: without its stretching strokes, which
// a reader would spell out or pause on.
QString spoken(QStringView caption)
{
    return runtime::withoutOrnaments(caption.toString());
}

// The seven results of a calculation, in the order the window shows them:
// down the left strip, then the bottom strip from right to left.
struct Result
{
    FieldId::Kind field;
    QString title;
    QString caption = {}; // the objectName of the label above the figure, if any
};

const QList<Result> &results()
{
    static const QList<Result> list{
        {FieldId::Average, spoken(captions::average), QStringLiteral("Label7")},
        {FieldId::SemesterAverage, spoken(captions::semesterAverage), QStringLiteral("Label10")},
        {FieldId::TotalHours, spoken(captions::totalHours), QStringLiteral("Label8")},
        {FieldId::TotalPoints, spoken(captions::totalPoints), QStringLiteral("Label11")},
        {FieldId::SubjectCount, QStringLiteral("عدد المواد"), QStringLiteral("subjects_nu")},
        {FieldId::SemesterHours, QStringLiteral("العبء")},
        {FieldId::SemesterPoints, QStringLiteral("نقاط هذا الفصل")},
    };
    return list;
}

const QString fillDownActionName = QStringLiteral("املأ بقية المواد");

QString numbered(const QString &name, int number)
{
    return name + QLatin1Char(' ') + QString::number(number);
}

// Hours that the calculation adds: any text that does not read as zero.
bool countsHours(const QString &hours)
{
    try {
        return runtime::readNumber(hours) != 0;
    } catch (const runtime::RuntimeError &) {
        return true; // beyond any range: the calculation stops on it
    }
}

QString windowName(const SheetProfile &profile)
{
    // Both sheets have one caption, mostly colons; the name says which scale.
    return QStringLiteral("برنامج المعدل التراكمي لطلاب الجامعة، المعدل من ")
           + (profile.kind == SheetKind::FourPoint ? QStringLiteral("4") : QStringLiteral("5"));
}

void addRows(QList<AccessibleControl> &table)
{
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        const auto objectName = [row](FieldId::Kind family) { return FieldId::ofRow(family, row).objectName(); };
        // Row 1's switch only counts the subject; the others clear its hours.
        const QString switchDescription =
            row == 1 ? QString() : QStringLiteral("إزالة التحديد تمسح ساعات المادة");
        table.append({
            {QStringLiteral("Check%1").arg(row), numbered(QStringLiteral("المادة"), row),
             AccessibleControl::Control, switchDescription},
            {objectName(FieldId::Name), numbered(QStringLiteral("اسم المادة"), row)},
            {objectName(FieldId::Grade), numbered(QStringLiteral("درجة المادة"), row)},
            {objectName(FieldId::Hours), numbered(QStringLiteral("ساعات المادة"), row)},
            {objectName(FieldId::Points), numbered(QStringLiteral("نقاط المادة"), row), AccessibleControl::Figure},
            {objectName(FieldId::GradePoints), QString(), AccessibleControl::NeverShown},
        });
    }
}

// The previous figures' boxes are named as their captions.
void addStrips(QList<AccessibleControl> &table, const SheetProfile &profile)
{
    const QString previousAverage = spoken(captions::previousAverage);
    const QString previousHours = spoken(profile.previousHoursCaption);
    table.append({
        {QStringLiteral("Label1"), spoken(captions::subjectName)},
        {QStringLiteral("Label4"), spoken(captions::grade)},
        {QStringLiteral("Label5"), spoken(captions::hours)},
        {QStringLiteral("Label9"), spoken(captions::points)},
        {QStringLiteral("Label6"), spoken(captions::remarks)},
        {QStringLiteral("Label2"), previousAverage},
        {QStringLiteral("Text19"), previousAverage},
        {QStringLiteral("Label3"), previousHours},
        {QStringLiteral("Text20"), previousHours},
        {QStringLiteral("Command1"), spoken(captions::calculate)},
    });
    for (const Result &result : results()) {
        if (!result.caption.isEmpty())
            table.append({result.caption, QString(), AccessibleControl::Caption});
        table.append({FieldId::of(result.field).objectName(), result.title, AccessibleControl::Figure});
    }
}

QWidget &control(QWidget &window, const QString &objectName)
{
    QWidget *widget = window.findChild<QWidget *>(objectName);
    Q_ASSERT(widget);
    return *widget;
}

// The column titles label the fields under them, the captions their fields.
void relateLabels(QWidget &window)
{
    const QList<std::pair<QString, FieldId::Kind>> columns{
        {QStringLiteral("Label1"), FieldId::Name},
        {QStringLiteral("Label4"), FieldId::Grade},
        {QStringLiteral("Label5"), FieldId::Hours},
        {QStringLiteral("Label9"), FieldId::Points},
    };
    for (const auto &[title, family] : columns) {
        QList<QWidget *> fields;
        for (int row = 1; row <= GradeSheet::rowCount; ++row)
            fields.append(&control(window, FieldId::ofRow(family, row).objectName()));
        runtime::relateLabel(control(window, title), fields, runtime::LabelRelation::LabelForOnly);
    }
    runtime::relateLabel(control(window, QStringLiteral("Label2")), {&control(window, QStringLiteral("Text19"))});
    runtime::relateLabel(control(window, QStringLiteral("Label3")), {&control(window, QStringLiteral("Text20"))});
    for (const Result &result : results()) {
        if (!result.caption.isEmpty())
            runtime::relateLabel(control(window, result.caption),
                                 {&control(window, FieldId::of(result.field).objectName())});
    }
}

// The hours of rows 1 to 3 fill the rows below on a double click; a reader
// offers the same as an action.
void offerFillDown(QWidget &window, GradeSheet &record)
{
    for (int row = 1; row <= 3; ++row) {
        runtime::offerAction(control(window, FieldId::ofRow(FieldId::Hours, row).objectName()),
                             fillDownActionName, [&record, row] { fillDown(record, row); });
    }
}

// A row whose hours count but that has no grade counts for nothing but its
// hours; on screen the empty grade box says so.
QStringList ungradedRows(const GradeSheet &record)
{
    QStringList rows;
    for (int row = 1; row <= GradeSheet::rowCount; ++row) {
        if (countsHours(record.rowText(FieldId::Hours, row)) && record.rowText(FieldId::GradePoints, row).isEmpty())
            rows.append(numbered(QStringLiteral("المادة"), row) + QStringLiteral(" بلا درجة"));
    }
    return rows;
}

} // namespace

// No colon: at the punctuation level a reader uses by default it is spoken
// as a word; the Arabic comma only makes a pause.
QString calculationOutcome(const GradeSheet &record)
{
    const QString separator = QStringLiteral("، ");
    QStringList parts = ungradedRows(record);
    QStringList missing;
    for (const Result &result : results()) {
        if (!record.isShown(result.field))
            continue;
        const QString &figure = record.text(result.field);
        if (figure.isEmpty())
            missing.append(result.title);
        else
            parts.append(result.title + QLatin1Char(' ') + runtime::spokenFigure(figure));
    }
    if (!missing.isEmpty())
        parts.append(QStringLiteral("لم يحسب ") + missing.join(separator));
    return parts.join(separator);
}

void announceCalculation(QWidget &window, const GradeSheet &record)
{
    runtime::announce(window, calculationOutcome(record));
}

void describeForScreenReaders(QWidget &window, GradeSheet &record)
{
    QList<AccessibleControl> table{{QString(), windowName(record.profile())}};
    addRows(table);
    addStrips(table, record.profile());
    runtime::applyAccessibility(window, table);
    relateLabels(window);
    offerFillDown(window, record);
}

} // namespace sheet
