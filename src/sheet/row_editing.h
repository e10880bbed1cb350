// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a sheet does to its record while the user fills it in, before a
// calculation reads it. The window binds each of these to one event of its
// controls; none of them calculates anything.

#include "sheet/grade_sheet.h"

#include <QStringView>

namespace sheet {

// The row switch. In rows 2..9 a ticked row has its name, grade and hours
// editable; an unticked one has them locked and its hours emptied, while its
// name, grade and grade points stay. Row 1 stays editable whatever its switch
// shows: the switch only counts the row as a subject.
void switchRow(GradeSheet &sheet, int row, bool ticked);

// The grade that a row shows, with the grade points that go with it: a letter
// of the sheet's scale brings its grade points, any other text none. So a row
// never counts points for a grade it does not show.
void setGrade(GradeSheet &sheet, int row, const QString &text);

// Copies the hours of the source row, as text, into every ticked row below it.
void fillDown(GradeSheet &sheet, int sourceRow);

// A click into the previous average or the previous hours leaves this in it.
void clearInput(GradeSheet &sheet, FieldId::Kind input);

// The input filter of those two fields: true when their text must lose the
// character before the caret.
bool inputRejected(QStringView text);

// Where the filter's Backspaces end, sent one at a time to a text with its
// caret at `cursor` and no selection: each one deletes the character before
// the caret (a surrogate pair as one, as the text box does), and the next
// comes only while the text still fails, until the caret reaches the start.
// Gives how many characters before the caret they delete in all, found in
// one pass over the text, so that a paste of any length is taken back at once.
qsizetype charactersTakenBack(QStringView text, qsizetype cursor);

} // namespace sheet
