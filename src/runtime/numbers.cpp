// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/numbers.h"

#include "runtime/runtime_error.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace runtime {

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The value of a digit, Western or Arabic-Indic (both forms), or -1.
int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'\u0660' && c <= u'\u0669')
        return c - u'\u0660';
    if (c >= u'\u06F0' && c <= u'\u06F9')
        return c - u'\u06F0';
    return -1;
}

bool isDecimalPoint(char16_t c)
{
    return c == u'.' || c == u'\u066B';
}

// Past this exponent a value is out of the Double range either way, so a
// longer exponent only counts as this one.
constexpr long long exponentLimit = 1'000'000'000;

// The number a text starts with, rewritten for std::from_chars: blanks left
// out, Arabic-Indic digits as Western ones, the Arabic decimal separator as
// ".", no plus sign, an exponent only when it has digits. The buffer holds a
// short number without touching the heap.
class NormalisedNumber
{
public:
    explicit NormalisedNumber(QStringView text) : m_text(text)
    {
        readMantissa();
        if (m_significant)
            readExponent();
    }

    // Whether the mantissa has a digit other than zero: without one the value
    // is zero, whatever the exponent says.
    bool nonZero() const { return m_significant; }
    // The decimal magnitude: value = 0.d1d2... x 10^magnitude, d1 not zero.
    long long magnitude() const { return m_pointPosition + m_exponent; }
    const char *begin() const { return m_chars.constData(); }
    const char *end() const { return m_chars.constData() + m_chars.size(); }

private:
    bool atEnd()
    {
        while (m_pos < m_text.size() && isBlank(m_text[m_pos].unicode()))
            ++m_pos;
        return m_pos >= m_text.size();
    }
    char16_t peek() const { return m_text[m_pos].unicode(); }

    void readMantissa()
    {
        if (!atEnd() && (peek() == u'+' || peek() == u'-')) {
            if (peek() == u'-')
                m_chars.append('-');
            ++m_pos;
        }
        bool sawPoint = false;
        for (; !atEnd(); ++m_pos) {
            const int digit = digitValue(peek());
            if (digit > 0)
                m_significant = true;
            if (digit >= 0) {
                m_chars.append(static_cast<char>('0' + digit));
                if (!sawPoint && m_significant)
                    ++m_pointPosition;
                else if (sawPoint && !m_significant)
                    --m_pointPosition; // a leading zero after the point
            } else if (isDecimalPoint(peek()) && !sawPoint) {
                sawPoint = true;
                m_chars.append('.');
            } else {
                break;
            }
        }
    }

    // "3e" and "3e+" read as 3.
    void readExponent()
    {
        if (atEnd() || (peek() != u'E' && peek() != u'e'))
            return;
        ++m_pos;
        bool negative = false;
        if (!atEnd() && (peek() == u'+' || peek() == u'-')) {
            negative = peek() == u'-';
            ++m_pos;
        }
        bool sawDigit = false;
        for (; !atEnd() && digitValue(peek()) >= 0; ++m_pos) {
            m_exponent = std::min(m_exponent * 10 + digitValue(peek()), exponentLimit);
            sawDigit = true;
        }
        if (!sawDigit)
            return;
        if (negative)
            m_exponent = -m_exponent;
        std::array<char, 16> exponent{'e'};
        const char *end = std::to_chars(exponent.data() + 1, exponent.data() + exponent.size(), m_exponent).ptr;
        m_chars.append(exponent.data(), end - exponent.data());
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    QVarLengthArray<char, 64> m_chars;
    bool m_significant = false;
    long long m_pointPosition = 0;
    long long m_exponent = 0;
};

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

} // namespace

double readNumber(QStringView text)
{
    const NormalisedNumber number(text);
    if (!number.nonZero())
        return 0.0;
    double value = 0.0;
    if (std::from_chars(number.begin(), number.end(), value).ec == std::errc::result_out_of_range) {
        if (number.magnitude() > 0)
            raise(ErrorCode::Overflow);
        return 0.0;
    }
    return value == 0 ? 0.0 : value; // "-0" reads as 0, as every zero does
}

bool isNumeric(QStringView text)
{
    NumericState state = NumericState::Start;
    for (qsizetype i = 0; i < text.size() && state != NumericState::Failed; ++i)
        state = nextNumericState(state, text[i].unicode());
    return numericStateAccepts(state);
}

NumericState nextNumericState(NumericState state, char16_t c)
{
    const bool digit = digitValue(c) >= 0;
    const bool point = isDecimalPoint(c);
    const bool blank = isBlank(c);
    switch (state) {
    case NumericState::Start:
        if (blank)
            return NumericState::Start;
        if (c == u'+' || c == u'-')
            return NumericState::Sign;
        [[fallthrough]];
    case NumericState::Sign:
        if (digit)
            return NumericState::Whole;
        return point ? NumericState::Point : NumericState::Failed;
    case NumericState::Whole:
        if (digit)
            return NumericState::Whole;
        if (point)
            return NumericState::Fraction;
        return blank ? NumericState::Trailing : NumericState::Failed;
    case NumericState::Point:
        return digit ? NumericState::Fraction : NumericState::Failed;
    case NumericState::Fraction:
        if (digit)
            return NumericState::Fraction;
        return blank ? NumericState::Trailing : NumericState::Failed;
    case NumericState::Trailing:
        return blank ? NumericState::Trailing : NumericState::Failed;
    case NumericState::Failed:
        break;
    }
    return NumericState::Failed;
}

namespace {

// A number as significant digits and a decimal exponent: d1.d2d3... x 10^exponent.
struct Scientific
{
    bool negative = false;
    std::array<char, 24> digits; // filled up to digitCount
    int digitCount = 0;
    int exponent = 0;
};

// Reads the output of std::to_chars in scientific form ("-1.2345e+07").
Scientific parseScientific(const char *first, const char *last)
{
    Scientific number;
    if (*first == '-') {
        number.negative = true;
        ++first;
    }
    for (; first != last && *first != 'e'; ++first) {
        if (*first != '.')
            number.digits[number.digitCount++] = *first;
    }
    ++first; // 'e'
    const bool negativeExponent = *first == '-';
    for (++first; first != last; ++first) // past the exponent's sign
        number.exponent = number.exponent * 10 + (*first - '0');
    if (negativeExponent)
        number.exponent = -number.exponent;
    while (number.digitCount > 1 && number.digits[number.digitCount - 1] == '0')
        --number.digitCount;
    return number;
}

// The general form of std::to_chars is the layout we want: plain digits
// between 10^-4 and 10^precision, the exponent form outside, no trailing zeros.
// Only its exponent letter differs.
template<typename Float>
QString textOfFloat(Float value, int precision)
{
    if (!std::isfinite(value))
        raise(ErrorCode::Overflow);
    if (value == 0)
        return QStringLiteral("0"); // negative zero too
    std::array<char, 48> text;
    const char *end = std::to_chars(text.data(), text.data() + text.size(), value,
                                    std::chars_format::general, precision).ptr;
    for (char *c = text.data(); c != end; ++c) {
        if (*c == 'e')
            *c = 'E';
    }
    return QString::fromLatin1(text.data(), end - text.data());
}

} // namespace

QString textOfInteger(std::int16_t value)
{
    std::array<char, 8> text{};
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return QString::fromLatin1(text.data(), end - text.data());
}

QString textOfSingle(float value)
{
    return textOfFloat(value, 7);
}

QString textOfDouble(double value)
{
    return textOfFloat(value, 15);
}

namespace {

// Rounds at the decimal text of the value; exact, for the rare value whose
// scaled fraction lies too near a half to be judged in binary.
double roundAtDecimalText(double value, int decimals)
{
    // The shortest decimal text that reads back as the value: that is the
    // number the user sees, so that is where a half is judged.
    std::array<char, 64> text;
    const auto shortest = std::to_chars(text.data(), text.data() + text.size(), value,
                                        std::chars_format::scientific);
    const Scientific number = parseScientific(text.data(), shortest.ptr);

    const int kept = number.exponent + 1 + decimals; // digits up to the last decimal kept
    if (kept >= number.digitCount)
        return value;
    if (kept < 0)
        return 0.0;

    const char decider = number.digits[kept];
    bool beyondHalf = false;
    for (int i = kept + 1; i < number.digitCount; ++i)
        beyondHalf = beyondHalf || number.digits[i] != '0';
    const bool lastKeptOdd = kept > 0 && (number.digits[kept - 1] - '0') % 2 == 1;
    const bool roundUp = decider > '5' || (decider == '5' && (beyondHalf || lastKeptOdd));

    // The kept digits as an integer mantissa, carried up where needed.
    std::array<char, 32> mantissa;
    int length = 0;
    mantissa[length++] = '0'; // room for a carry out of the leading digit
    for (int i = 0; i < kept; ++i)
        mantissa[length++] = number.digits[i];
    if (roundUp) {
        int i = length - 1;
        while (mantissa[i] == '9')
            mantissa[i--] = '0';
        ++mantissa[i];
    }
    char *out = mantissa.data() + length;
    *out++ = 'e';
    out = std::to_chars(out, mantissa.data() + mantissa.size(), -decimals).ptr;
    double rounded = 0.0;
    std::from_chars(mantissa.data(), out, rounded);
    if (rounded == 0)
        return 0.0;
    return number.negative ? -rounded : rounded;
}

} // namespace

double roundToDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        raise(ErrorCode::Overflow);
    decimals = std::clamp(decimals, 0, 22);
    if (value == 0)
        return 0.0;

    // Scaled to whole units of the last decimal, a value whose fraction is
    // clearly off a half rounds the same in binary as at its decimal text,
    // and the whole number of units divided by the exact power of ten is the
    // correctly rounded result.
    const double scale = exactPowersOfTen[static_cast<std::size_t>(decimals)];
    const double units = value * scale;
    if (std::fabs(units) < 0x1p31) {
        const double whole = std::floor(units);
        const double fraction = units - whole;
        if (std::fabs(fraction - 0.5) > 1e-6) {
            const double rounded = (fraction > 0.5 ? whole + 1 : whole) / scale;
            return rounded == 0 ? 0.0 : rounded;
        }
    }
    return roundAtDecimalText(value, decimals);
}

double checkedProduct(double a, double b)
{
    const double product = a * b;
    if (!std::isfinite(product))
        raise(ErrorCode::Overflow);
    return product;
}

double checkedSum(double a, double b)
{
    const double sum = a + b;
    if (!std::isfinite(sum))
        raise(ErrorCode::Overflow);
    return sum;
}

// A zero divisor is a division by zero, or an invalid operation (reported as
// Overflow, as the platform does) when the dividend is zero too.
double checkedQuotient(double dividend, double divisor)
{
    if (divisor == 0.0)
        raise(dividend == 0.0 ? ErrorCode::Overflow : ErrorCode::DivisionByZero);
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient))
        raise(ErrorCode::Overflow);
    return quotient;
}

float checkedToSingle(double value)
{
    // At and beyond the midpoint between the largest float and the next power
    // of two, the store rounds to infinity.
    constexpr double overflowThreshold =
        static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    if (std::isnan(value) || std::fabs(value) >= overflowThreshold)
        raise(ErrorCode::Overflow);
    return static_cast<float>(value);
}

} // namespace runtime
