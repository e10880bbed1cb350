// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/row_editing.h"

#include "runtime/numbers.h"
#include "sheet/grade_scale.h"
#include "sheet/sheet_profile.h"

#include <array>
#include <vector>

namespace sheet {

// Applies the user's edits to the record: ticking a row, choosing a grade, copying hours down and
// clearing or filtering the two previous figures. The edits write through GradeSheet's setters, so
// the controls follow by its signals. The filter works on plain text and touches no record; it
// runs the numeric test as a state machine to find how much must go.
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
    // The lookup runs for every text, so a grade outside the scale also wipes the points of the
    // letter before it.
    const std::optional<QStringView> points = sheet.profile().scale.lookup(text);
    sheet.setRowText(FieldId::GradePoints, row, points ? points->toString() : QString());
}

void fillDown(GradeSheet &sheet, int sourceRow)
{
    // A copy, because rowText() returns a reference into the record that the loop writes to.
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

namespace {

// For each state of the numeric test, whether the text passes when what
// comes after the caret follows that state.
std::array<bool, runtime::numericStateCount> passesWithTail(QStringView tail)
{
    std::array<bool, runtime::numericStateCount> passes{};
    for (int state = 0; state < runtime::numericStateCount; ++state) {
        auto scan = static_cast<runtime::NumericState>(state);
        // Nothing after a failure is scanned, so a long tail ends early.
        for (qsizetype i = 0; i < tail.size() && scan != runtime::NumericState::Failed; ++i)
            scan = runtime::nextNumericState(scan, tail[i].unicode());
        passes[state] = runtime::numericStateAccepts(scan);
    }
    return passes;
}

qsizetype characterBefore(QStringView text, qsizetype caret)
{
    // With the caret at 1 there is no room for a pair, and the size check keeps the index from
    // going below zero.
    const bool pair = caret >= 2 && text[caret - 1].isLowSurrogate() && text[caret - 2].isHighSurrogate();
    return caret - (pair ? 2 : 1);
}

} // namespace

qsizetype charactersTakenBack(QStringView text, qsizetype cursor)
{
    Q_ASSERT(cursor >= 0 && cursor <= text.size());
    // The tail stays the same while the text before the caret shrinks, so one table answers for
    // every caret position.
    const std::array<bool, runtime::numericStateCount> passes = passesWithTail(text.sliced(cursor));
    // The test's state after each length of the text before the caret: the
    // text that a Backspace leaves is that much of it followed by the tail.
    std::vector<runtime::NumericState> stateAfter(static_cast<std::size_t>(cursor) + 1);
    stateAfter[0] = runtime::NumericState::Start;
    for (qsizetype i = 0; i < cursor; ++i)
        stateAfter[i + 1] = runtime::nextNumericState(stateAfter[i], text[i].unicode());
    qsizetype caret = cursor;
    // If "12x" fails the test and "12" passes, a cursor of 3 moves to 2 and the result is 1. At 0
    // the loop ends even if the tail alone still fails.
    while (caret > 0 && !passes[static_cast<int>(stateAfter[caret])])
        caret = characterBefore(text, caret);
    return cursor - caret;
}

} // namespace sheet
