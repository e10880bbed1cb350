// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/row_editing.h"

#include "runtime/numbers.h"
#include "sheet/grade_scale.h"
#include "sheet/sheet_profile.h"

namespace sheet {

void switchRow(GradeSheet &sheet, int row, bool ticked)
{
    sheet.setCheck(row, ticked ? 1 : 0);
    if (row == 1)
        return;
    sheet.setEditable(row, ticked);
    if (!ticked)
        sheet.setRowText(FieldId::Hours, row, QString());
}

void setGrade(GradeSheet &sheet, int row, const QString &text)
{
    sheet.setRowText(FieldId::Grade, row, text);
    const std::optional<QStringView> points = sheet.profile().scale.lookup(text);
    sheet.setRowText(FieldId::GradePoints, row, points ? points->toString() : QString());
}

void fillDown(GradeSheet &sheet, int sourceRow)
{
    const QString hours = sheet.rowText(FieldId::Hours, sourceRow);
    for (int row = sourceRow + 1; row <= GradeSheet::rowCount; ++row) {
        if (sheet.check(row) == 1)
            sheet.setRowText(FieldId::Hours, row, hours);
    }
}

void clearInput(GradeSheet &sheet, FieldId::Kind input)
{
    Q_ASSERT(input == FieldId::PreviousAverage || input == FieldId::PreviousHours);
    sheet.setText(input, input == FieldId::PreviousAverage
                             ? sheet.profile().previousAverageAfterClick.toString()
                             : QString());
}

bool inputRejected(QStringView text)
{
    return !runtime::isNumeric(text);
}

} // namespace sheet
