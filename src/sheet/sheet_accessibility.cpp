// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_accessibility.h"

#include "runtime/accessibility.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"

#include <QStringList>
#include <QWidget>

namespace sheet {

namespace {

using runtime::AccessibleControl;

// The four results of a calculation, in the order they are shown and spoken.
struct Result
{
    FieldId::Kind field;
    QString caption; // the objectName of the label above the figure
    QString title;
};

const QList<Result> &results()
{
    static const QList<Result> list{
        {FieldId::Average, QStringLiteral("Label7"), QStringLiteral("المعدل التراكمي")},
        {FieldId::SemesterAverage, QStringLiteral("Label10"), QStringLiteral("المعدل الفصلي")},
        {FieldId::TotalHours, QStringLiteral("Label8"), QStringLiteral("مجموع الساعات")},
        {FieldId::TotalPoints, QStringLiteral("Label11"), QStringLiteral("مجموع النقاط")},
    };
    return list;
}

QString numbered(const QString &name, int number)
{
    return name + QLatin1Char(' ') + QString::number(number);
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
        table.append({
            {QStringLiteral("Check%1").arg(row), numbered(QStringLiteral("المادة"), row)},
            {objectName(FieldId::Name), numbered(QStringLiteral("اسم المادة"), row)},
            {objectName(FieldId::Grade), numbered(QStringLiteral("درجة المادة"), row)},
            {objectName(FieldId::Hours), numbered(QStringLiteral("ساعات المادة"), row)},
            {objectName(FieldId::Points), numbered(QStringLiteral("نقاط المادة"), row), AccessibleControl::Figure},
            {objectName(FieldId::GradePoints), QString(), AccessibleControl::NeverShown},
        });
    }
}

// Captions are named without their stretching strokes, which a reader would
// spell out or pause on.
void addStrips(QList<AccessibleControl> &table)
{
    constexpr auto Figure = AccessibleControl::Figure;
    constexpr auto Caption = AccessibleControl::Caption;
    table.append({
        {QStringLiteral("Label1"), QStringLiteral("اسم المادة")},
        {QStringLiteral("Label4"), QStringLiteral("الدرجة")},
        {QStringLiteral("Label5"), QStringLiteral("الساعات")},
        {QStringLiteral("Label9"), QStringLiteral("النقاط")},
        {QStringLiteral("Label6"), QStringLiteral("ملاحظات")},
        {QStringLiteral("Label2"), QStringLiteral("المعدل السابق")},
        {QStringLiteral("Text19"), QStringLiteral("المعدل السابق")},
        {QStringLiteral("Label3"), QStringLiteral("الساعات السابقة")},
        {QStringLiteral("Text20"), QStringLiteral("الساعات السابقة")},
        {QStringLiteral("Command1"), QStringLiteral("احسب")},
        {QStringLiteral("subjects_nu"), QString(), Caption},
        {QStringLiteral("subjects_sum"), QStringLiteral("عدد المواد"), Figure},
        {QStringLiteral("hours"), QStringLiteral("العبء"), Figure},
        {QStringLiteral("points"), QStringLiteral("نقاط هذا الفصل"), Figure},
    });
    for (const Result &result : results()) {
        table.append({result.caption, QString(), Caption});
        table.append({FieldId::of(result.field).objectName(), result.title, Figure});
    }
}

} // namespace

// No colon: at the punctuation level a reader uses by default it is spoken
// as a word; the Arabic comma only makes a pause.
QString calculationOutcome(const GradeSheet &record)
{
    const QString separator = QStringLiteral("، ");
    QStringList figures;
    QStringList missing;
    for (const Result &result : results()) {
        const QString &figure = record.text(result.field);
        if (figure.isEmpty())
            missing.append(result.title);
        else
            figures.append(result.title + QLatin1Char(' ') + figure);
    }
    if (!missing.isEmpty())
        figures.append(QStringLiteral("لم يحسب ") + missing.join(separator));
    return figures.join(separator);
}

void announceCalculation(QWidget &window, const GradeSheet &record)
{
    runtime::announce(window, calculationOutcome(record));
}

void describeForScreenReaders(QWidget &window, const SheetProfile &profile)
{
    QList<AccessibleControl> table{{QString(), windowName(profile)}};
    addRows(table);
    addStrips(table);
    runtime::applyAccessibility(window, table);
}

} // namespace sheet
