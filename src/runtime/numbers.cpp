// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/numbers.h"

#include "runtime/runtime_error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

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

// Walks a text, skipping blanks wherever they stand.
class BlankSkippingCursor
{
public:
    explicit BlankSkippingCursor(QStringView text) : m_text(text) { skipBlanks(); }

    bool atEnd() const { return m_pos >= m_text.size(); }
    char16_t peek() const { return m_text[m_pos].unicode(); }
    void advance()
    {
        ++m_pos;
        skipBlanks();
    }

private:
    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            ++m_pos;
    }

    QStringView m_text;
    qsizetype m_pos = 0;
};

// More significant digits than this only decide between two neighbours, and a
// single sticky digit standing for all of them decides that just as well.
constexpr int maxSignificantDigits = 768;

// Up to 15 digits are an integer below 2^53 and so exact in a double.
constexpr int exactDigits = 15;

// The decimal number that a text starts with, as significant digits and the
// position of the decimal point: value = 0.d1d2d3... x 10^pointPosition.
struct DecimalNumber
{
    bool negative = false;
    std::array<char, maxSignificantDigits + 1> digits; // filled up to storedDigits()
    int digitCount = 0;
    bool sticky = false; // a non-zero digit beyond the stored ones
    long long pointPosition = 0;
    std::uint64_t leadingValue = 0; // the first digits as an integer, while they fit

    void addDigit(int digit, bool beforePoint)
    {
        if (digitCount == 0 && digit == 0) {
            if (!beforePoint)
                --pointPosition; // a leading zero after the point
            return;
        }
        if (digitCount < maxSignificantDigits) {
            digits[digitCount++] = static_cast<char>('0' + digit);
            if (digitCount <= exactDigits)
                leadingValue = leadingValue * 10 + static_cast<std::uint64_t>(digit);
        }
        else if (digit != 0 && !sticky) {
            sticky = true;
            digits[maxSignificantDigits] = '1';
        }
        if (beforePoint)
            ++pointPosition;
    }
    int storedDigits() const
    {
        return digitCount + (sticky ? 1 : 0);
    }
};

constexpr long long exponentLimit = 1'000'000'000;

// An exponent that follows the mantissa, or 0 when none does ("3e" reads as 3).
long long readExponent(BlankSkippingCursor &cursor)
{
    if (cursor.atEnd() || (cursor.peek() != u'E' && cursor.peek() != u'e'))
        return 0;
    cursor.advance();
    bool negative = false;
    if (!cursor.atEnd() && (cursor.peek() == u'+' || cursor.peek() == u'-')) {
        negative = cursor.peek() == u'-';
        cursor.advance();
    }
    long long exponent = 0;
    for (; !cursor.atEnd() && digitValue(cursor.peek()) >= 0; cursor.advance())
        exponent = std::min(exponent * 10 + digitValue(cursor.peek()), exponentLimit);
    return negative ? -exponent : exponent;
}

// Beyond these decimal magnitudes a value is certainly out of the Double range,
// or certainly rounds to zero.
constexpr long long largestDecimalMagnitude = 310;
constexpr long long smallestDecimalMagnitude = -330;

constexpr std::array<double, 23> exactPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22,
};

// The value of a short number as one correctly rounded operation on two exact
// doubles, or nothing when the number is too long for that.
std::optional<double> toDoubleExactly(const DecimalNumber &number, long long exponent)
{
    if (number.digitCount > exactDigits || number.sticky)
        return std::nullopt;
    const long long scale = number.pointPosition - number.digitCount + exponent;
    if (scale < -22 || scale > 22)
        return std::nullopt;
    const auto mantissa = static_cast<double>(number.leadingValue);
    const double value = scale >= 0 ? mantissa * exactPowersOfTen[static_cast<std::size_t>(scale)]
                                    : mantissa / exactPowersOfTen[static_cast<std::size_t>(-scale)];
    return number.negative ? -value : value;
}

double toDouble(const DecimalNumber &number, long long exponent)
{
    if (const auto exact = toDoubleExactly(number, exponent))
        return *exact;
    const long long magnitude = number.pointPosition + exponent;
    if (magnitude > largestDecimalMagnitude)
        raise(ErrorCode::Overflow);
    if (magnitude < smallestDecimalMagnitude)
        return 0.0;

    std::array<char, maxSignificantDigits + 32> text;
    char *out = text.data();
    *out++ = '0';
    *out++ = '.';
    const int count = number.storedDigits();
    for (int i = 0; i < count; ++i)
        *out++ = number.digits[i];
    *out++ = 'e';
    out = std::to_chars(out, text.data() + text.size(), magnitude).ptr;

    double value = 0.0;
    const auto result = std::from_chars(text.data(), out, value);
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            raise(ErrorCode::Overflow);
        return 0.0;
    }
    return number.negative ? -value : value;
}

// The texts that the sheet itself writes and most that users type: Western
// digits with at most one point, no blank, no exponent, at most 15 digits.
// Anything else is left to the full reading.
std::optional<double> readPlainNumber(QStringView text)
{
    const char16_t *c = text.utf16();
    const char16_t *end = c + text.size();
    bool negative = false;
    if (c != end && (*c == u'-' || *c == u'+'))
        negative = *c++ == u'-';
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool sawPoint = false;
    for (; c != end; ++c) {
        if (*c >= u'0' && *c <= u'9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*c - u'0');
            ++digits;
            decimals += sawPoint ? 1 : 0;
        } else if (*c == u'.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || digits > exactDigits)
        return std::nullopt;
    const double value = static_cast<double>(mantissa) / exactPowersOfTen[static_cast<std::size_t>(decimals)];
    return negative ? -value : value;
}

} // namespace

double readNumber(QStringView text)
{
    if (const auto plain = readPlainNumber(text))
        return *plain == 0 ? 0.0 : *plain;
    BlankSkippingCursor cursor(text);
    DecimalNumber number;
    if (!cursor.atEnd() && (cursor.peek() == u'+' || cursor.peek() == u'-')) {
        number.negative = cursor.peek() == u'-';
        cursor.advance();
    }
    bool sawDigit = false;
    bool sawPoint = false;
    for (; !cursor.atEnd(); cursor.advance()) {
        const char16_t c = cursor.peek();
        const int digit = digitValue(c);
        if (digit >= 0) {
            sawDigit = true;
            number.addDigit(digit, !sawPoint);
        } else if (isDecimalPoint(c) && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit)
        return 0.0;
    const long long exponent = readExponent(cursor);
    if (number.digitCount == 0)
        return 0.0;
    return toDouble(number, exponent);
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

QString Variant::text() const
{
    switch (m_kind) {
    case Kind::Integer:
        return textOfInteger(m_integer);
    case Kind::Single:
        return textOfSingle(m_single);
    case Kind::Double:
        return textOfDouble(m_double);
    }
    return QString();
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

std::int16_t toInteger(double value)
{
    if (std::isnan(value))
        raise(ErrorCode::Overflow);
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        raise(ErrorCode::Overflow);
    return static_cast<std::int16_t>(whole);
}

Variant variantAdd(Variant a, Variant b)
{
    return Variant(checkedSum(a.toDouble(), b.toDouble()));
}

Variant variantDivide(Variant a, Variant b)
{
    return Variant(checkedQuotient(a.toDouble(), b.toDouble()));
}

bool textEquals(QStringView a, QStringView b)
{
    return a == b;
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
