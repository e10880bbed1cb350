// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers live between commands only as the texts of fields and labels. These
// services read such texts and write them, the same way whatever the locale:
// "." is the decimal point, digits are never grouped.

#include <QString>
#include <QStringView>

#include <cstdint>

namespace runtime {

// Reads the number at the start of a text: blanks (space, tab, line feed) are
// skipped anywhere, then an optional sign, digits with at most one decimal
// point and an optional exponent (E or e, sign, digits); reading stops at the
// first character that does not fit. No leading digit gives 0. Arabic-Indic
// digits (both forms) count as digits and the Arabic decimal separator as the
// point. A value beyond the Double range raises Overflow.
double readNumber(QStringView text);

// True when the text, less outer blanks, is an optional sign and digits with
// at most one decimal point and at least one digit. No exponent.
bool isNumeric(QStringView text);

// The numeric test read one character at a time, from the start: isNumeric
// is true when the state after the whole text accepts. An input filter that
// judges many texts sharing their start or their end judges them all in one
// pass this way.
enum class NumericState : std::uint8_t {
    Start,     // nothing but blanks yet
    Sign,      // a sign, no digit or point yet
    Whole,     // digits, no point
    Point,     // a point, no digit yet
    Fraction,  // a point and digits
    Trailing,  // blanks after the number
    Failed,    // no continuation passes
};
constexpr int numericStateCount = static_cast<int>(NumericState::Failed) + 1;

NumericState nextNumericState(NumericState state, char16_t c);
constexpr bool numericStateAccepts(NumericState state)
{
    return state == NumericState::Whole || state == NumericState::Fraction || state == NumericState::Trailing;
}

// Number text: 15 (Double) or 7 (Single) significant digits, no trailing zeros,
// no point for whole numbers, "0" before the point below 1, "-" for negatives.
// Magnitudes of at least 10^precision or below 10^-4 use the exponent form
// "1E+15", "1.5E-07" (an upper-case E, a sign and at least two digits), which
// readNumber reads back. A value that is not finite raises Overflow: it is never
// shown.
QString textOfInteger(std::int16_t value);
QString textOfSingle(float value);
QString textOfDouble(double value);

// Rounds to the given number of decimals; an exact half, judged on the
// shortest decimal text that reads back as the value, goes to the even
// neighbour. A value that is not finite raises Overflow.
double roundToDecimals(double value, int decimals);

// The floating-point check after an arithmetic operation of the program's own:
// overflow, division by zero and invalid operation raise the run-time error,
// underflow and inexact results pass. The operands are always finite (reading
// never gives anything else), so the result alone tells what happened.
double checkedProduct(double a, double b);
double checkedSum(double a, double b);
double checkedQuotient(double dividend, double divisor);
float checkedToSingle(double value);

} // namespace runtime
