// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A second, independent account of what a grade sheet must show: its own
// number reader, number texts, rounding and grade tables, written from the
// rules rather than from the program. It takes the C library's decimal
// conversions (strtod, printf) where the program has its own, so a fault in
// either shows as a disagreement. The monkey and the calculation fuzzer judge
// the program by it; it links nothing of the program.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace reference {

enum class Scale { FourPoint, FivePoint };

// The grade-points text a letter brings on a scale; nothing for any other text.
std::optional<QString> gradePoints(Scale scale, QStringView letter);

// The number a text starts with; nothing when it lies beyond the Double range.
std::optional<double> readNumber(QStringView text);
// The whole text, less outer blanks, is a number without exponent.
bool isNumeric(QStringView text);

QString doubleText(double value);
QString singleText(float value);
QString integerText(int value);

// Rounded to three decimals; an exact half of the shortest decimal text that
// reads back as the value goes to the even neighbour.
double roundToThousandths(double value);

constexpr int rows = 9;

struct SheetInputs
{
    Scale scale = Scale::FourPoint;
    std::array<QString, rows> hours;
    std::array<QString, rows> gradePoints; // the hidden fields, as row editing left them
    std::array<bool, rows> ticked{};
    QString previousAverage;
    QString previousHours;
};

// Every text a calculation writes. What a failing run did not reach is as on
// a fresh sheet: empty texts and the sheet's tooltips at start.
struct SheetOutputs
{
    std::array<QString, rows> rowPoints;
    QString average;         // gpa
    QString semesterAverage; // mid_gpa
    QString semesterHours;   // hours
    QString semesterPoints;  // points
    QString totalHours;      // hourss
    QString totalPoints;     // points_sum
    QString subjectCount;    // subjects_sum
    QString semesterHoursToolTip;
    QString semesterPointsToolTip;
    QString subjectCountToolTip;
    int countedUpTo = -1; // the last value the count showed; -1: not reached
};

SheetOutputs freshOutputs(Scale scale);
SheetOutputs calculate(const SheetInputs &inputs);

// The names of the outputs that differ, in the order a run writes them, each
// with both texts; empty when all agree.
QString firstDifference(const SheetOutputs &expected, const SheetOutputs &shown);

} // namespace reference
