// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The monkey's referee for a calculation: what a sheet showed right after its
// calculate button was clicked, and a plain recomputation of every figure
// from the inputs shown, written here afresh (it shares nothing with the
// program's calculation but the reading of number texts).

#include <QString>

#include <array>

namespace monkey {

struct ShownSheet
{
    static constexpr int rows = 9;
    std::array<QString, rows> hours;
    // The grade-points text of the grade the row shows ("" for no grade).
    std::array<QString, rows> gradePoints;
    std::array<QString, rows> rowPoints;
    QString previousAverage;
    QString previousHours;
    int ticked = 0;

    QString average;         // gpa
    QString semesterAverage; // mid_gpa
    QString semesterHours;   // hours
    QString semesterPoints;  // points
    QString totalHours;      // hourss
    QString totalPoints;     // points_sum
    QString subjectCount;    // subjects_sum
};

// Empty when every figure agrees with the recomputation (within the rounding
// of what it shows), or is empty because the calculation failed at or before
// its step; otherwise what disagrees.
QString figuresDisagree(const ShownSheet &shown);

} // namespace monkey
