// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grade sheet as a screen reader presents it: every field and figure by
// its Arabic name, in the keyboard order the window sets.

class QString;
class QWidget;

namespace sheet {

class GradeSheet;

// The record is the window's own: the fill-down the hours offer works on it.
void describeForScreenReaders(QWidget &window, GradeSheet &record);

// What a screen reader says after a calculation: first the rows whose hours
// count without a grade, then each result the window shows, with its title,
// in the window's order, and the titles of those the run left empty.
QString calculationOutcome(const GradeSheet &record);

// Speaks that outcome once; the focus stays on the calculate button.
void announceCalculation(QWidget &window, const GradeSheet &record);

} // namespace sheet
