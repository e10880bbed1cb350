// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grade sheet as a screen reader presents it: every field and figure by
// its Arabic name, in the keyboard order the window sets.

class QString;
class QWidget;

namespace sheet {

class GradeSheet;
struct SheetProfile;

void describeForScreenReaders(QWidget &window, const SheetProfile &profile);

// What a screen reader says after a calculation: each of the four results
// with its title, and then the titles of those the run left empty.
QString calculationOutcome(const GradeSheet &record);

// Speaks that outcome once; the focus stays on the calculate button.
void announceCalculation(QWidget &window, const GradeSheet &record);

} // namespace sheet
