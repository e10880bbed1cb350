// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_reference.h"

#include <QList>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace reference {

namespace {

// One row of the scale table. The points stay as text because gradePoints hands them out as a
// field's content, and readNumber turns them into numbers only in calculate.
struct Grade
{
    const char16_t *letter;
    const char *fourPoint;
    const char *fivePoint;
};

// In each row the five-point value is the four-point one plus 1, so F still brings "1" there.
// Letters are compared whole, so the order of the rows doesn't matter.
constexpr Grade grades[] = {
    {u"A+", "4", "5"},   {u"A", "3.75", "4.75"}, {u"B+", "3.5", "4.5"},
    {u"B", "3", "4"},    {u"C+", "2.5", "3.5"},  {u"C", "2", "3"},
    {u"D+", "1.5", "2.5"}, {u"D", "1", "2"},     {u"F", "0", "1"},
};

// The C library's conversions in the C locale, whatever the process's is.
class CLocale
{
public:
    // uselocale changes the locale of the calling thread only and returns the one it replaces,
    // which the destructor puts back. The object must therefore outlive the conversion it guards.
    CLocale() : m_previous(uselocale(c())) {}
    ~CLocale() { uselocale(m_previous); }
    CLocale(const CLocale &) = delete;
    CLocale &operator=(const CLocale &) = delete;

private:
    static locale_t c()
    {
        // Created on first use and kept for the life of the process, so all guards share one
        // locale object.
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }
    locale_t m_previous;
};

// Only these three count as blank. Another space character, such as a no-break space, ends the
// number in readNumber and makes isNumeric false.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

// The ASCII digit of a Western or Arabic-Indic digit (either form), or 0.
char asciiDigit(QChar c)
{
    const char16_t u = c.unicode();
    for (char16_t zero : {u'0', u'\u0660', u'\u06F0'})
        if (u >= zero && u <= zero + 9)
            return static_cast<char>('0' + (u - zero));
    // This is the null character, not '0', so callers can use the result as a condition: a zero
    // digit gives '0', which is true.
    return 0;
}

bool isPoint(QChar c)
{
    // A full stop or the Arabic decimal separator; a comma is neither.
    return c == u'.' || c == u'\u066B';
}

struct Converted
{
    double value;
    bool overflow;
};

Converted fromAscii(const std::string &text)
{
    const CLocale c;
    // strtod sets errno only on an error and never clears it, so an old ERANGE would otherwise be
    // taken for this call's.
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // ERANGE may also report a result too small for a normal double. Only an infinite one counts
    // as overflow; a tiny one keeps the value strtod gave.
    return {value, errno == ERANGE && std::isinf(value)};
}

// The format must take its precision through "*", followed by one double. The longest text asked
// for here, 17 digits with sign, point and exponent, has 24 characters and fits the buffer.
std::string printed(const char *format, int precision, double value)
{
    const CLocale c;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, precision, value);
    return buffer;
}

// The fewest significant digits that read back as the value, as printf's
// exponent form "d.ddde+XX".
std::string shortestText(double value)
{
    // The precision of %e counts the digits after the point, hence digits - 1. 0.1 already ends at
    // the first try with "1e-01". Seventeen digits identify every finite double, so the last form
    // needs no check.
    for (int digits = 1; digits < 17; ++digits) {
        const std::string text = printed("%.*e", digits - 1, value);
        if (fromAscii(text).value == value)
            return text;
    }
    return printed("%.*e", 16, value);
}

QString numberText(double value, int significantDigits)
{
    // Catches negative zero too, which printf would write as "-0".
    if (value == 0)
        return QStringLiteral("0");
    // %G drops trailing zeros and turns to the exponent form below 0.0001 or once the exponent
    // reaches the precision: with 15 digits, 1e15 becomes "1E+15".
    return QString::fromLatin1(printed("%.*G", significantDigits, value));
}

} // namespace

std::optional<QString> gradePoints(Scale scale, QStringView letter)
{
    for (const Grade &grade : grades)
        if (letter == QStringView(grade.letter))
            return QString::fromLatin1(scale == Scale::FourPoint ? grade.fourPoint : grade.fivePoint);
    return std::nullopt;
}

// Blanks are skipped anywhere, so they are dropped first; what is left is
// sign, digits and one point, then an exponent, handed to strtod in ASCII.
std::optional<double> readNumber(QStringView text)
{
    QString compact;
    for (QChar c : text)
        if (!isBlank(c))
            compact.append(c);
    std::string ascii;
    qsizetype i = 0;
    if (i < compact.size() && (compact[i] == u'+' || compact[i] == u'-'))
        ascii += static_cast<char>(compact[i++].unicode());
    bool digit = false;
    bool point = false;
    // The first character that doesn't fit ends the number without an error: "12abc" reads as 12,
    // and "1.2.3" as 1.2 because a second point stops the loop.
    for (; i < compact.size(); ++i) {
        if (const char d = asciiDigit(compact[i])) {
            ascii += d;
            digit = true;
        } else if (isPoint(compact[i]) && !point) {
            ascii += '.';
            point = true;
        } else {
            break;
        }
    }
    // An empty text, a lone sign or a lone point counts as zero, not as a failure; nullopt is kept
    // for overflow.
    if (!digit)
        return 0.0;
    if (i < compact.size() && (compact[i] == u'e' || compact[i] == u'E')) {
        // Collected apart and added only once a digit has followed, so "5e" and "5e+" read as 5.
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < compact.size() && (compact[j] == u'+' || compact[j] == u'-'))
            exponent += static_cast<char>(compact[j++].unicode());
        bool exponentDigit = false;
        for (; j < compact.size() && asciiDigit(compact[j]); ++j) {
            exponent += asciiDigit(compact[j]);
            exponentDigit = true;
        }
        if (exponentDigit)
            ascii += exponent;
    }
    const Converted converted = fromAscii(ascii);
    if (converted.overflow)
        return std::nullopt;
    return converted.value;
}

// Stricter than readNumber: "1 2" reads as 12 there but fails here, as inner blanks are not
// dropped. "5." and ".5" both pass.
bool isNumeric(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    if (begin < end && (text[begin] == u'+' || text[begin] == u'-'))
        ++begin;
    int digits = 0;
    int points = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (asciiDigit(text[i]))
            ++digits;
        else if (isPoint(text[i]))
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

QString doubleText(double value)
{
    return numberText(value, 15);
}

QString singleText(float value)
{
    // Widening to double is exact, but it brings out the single's own error; seven digits hide it
    // again, so 0.1f gives "0.1".
    return numberText(static_cast<double>(value), 7);
}

QString integerText(int value)
{
    return QString::number(value);
}

// On the decimal digits of the shortest text: d0.d1d2... x 10^e, where digit
// k stands for 10^(e-k), so the thousandths are digit e+3.
double roundToThousandths(double value)
{
    if (value == 0)
        return 0.0;
    // Works on the magnitude and puts the sign back at the end, so halves round alike on both
    // sides of zero.
    const std::string text = shortestText(std::fabs(value));
    std::string digits;
    std::size_t at = 0;
    // Relies on the exponent form, so the value must be finite; calculate passes only checked
    // results.
    for (; text[at] != 'e'; ++at)
        if (text[at] != '.')
            digits += text[at];
    const int exponent = std::atoi(text.c_str() + at + 1);
    // How many digits stay, up to and including the thousandths. 2.0015 has digits 20015 and
    // exponent 0, so four stay, the decider is the last 5, and the odd 1 before it rounds up to
    // 2.002. 2.0005 has an even 0 there and becomes 2.
    const long kept = exponent + 4L;
    if (kept >= static_cast<long>(digits.size()))
        return value;
    // The value is below 0.0001, so even its first digit lies past the deciding place. With kept
    // at 0 the first digit decides: 0.0007 becomes 0.001.
    if (kept < 0)
        return 0.0;
    const char decider = digits[static_cast<std::size_t>(kept)];
    const bool moreAfterHalf = digits.find_first_not_of('0', static_cast<std::size_t>(kept) + 1) != std::string::npos;
    const bool lastKeptOdd = kept > 0 && (digits[static_cast<std::size_t>(kept) - 1] - '0') % 2 == 1;
    // The leading zero takes a carry through all the nines and ends the loop below: 9.9996 gives
    // "09999", then "10000", which is 10.
    std::string whole = "0" + digits.substr(0, static_cast<std::size_t>(kept));
    if (decider > '5' || (decider == '5' && (moreAfterHalf || lastKeptOdd))) {
        std::size_t i = whole.size() - 1;
        while (whole[i] == '9')
            whole[i--] = '0';
        ++whole[i];
    }
    // The digits count whole thousandths, so strtod yields the double nearest to the decimal
    // result in a single rounding.
    const double rounded = fromAscii(whole + "e-3").value;
    // Keeps a small negative value such as -0.0002 from becoming negative zero.
    if (rounded == 0)
        return 0.0;
    return value < 0 ? -rounded : rounded;
}

// On the five-point scale both tooltips start empty.
SheetOutputs freshOutputs(Scale scale)
{
    SheetOutputs fresh;
    if (scale == Scale::FourPoint) {
        fresh.semesterHoursToolTip = QStringLiteral("العبء");
        fresh.semesterPointsToolTip = QStringLiteral("نقاط هذا الفصل");
    }
    return fresh;
}

namespace {

// A floating-point result that must be checked: nothing when it is not finite
// (overflow, division by zero, invalid operation).
std::optional<double> checked(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The single-precision store: beyond the largest float by half its last
// place or more, it rounds to infinity.
std::optional<float> storedAsSingle(double value)
{
    // The largest float is 2^128 - 2^104 and half its last place is 2^103. A value exactly on this
    // limit is a tie that rounds to infinity, hence >= below.
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (std::isnan(value) || std::fabs(value) >= limit)
        return std::nullopt;
    return static_cast<float>(value);
}

// The sum of the nine row points as their labels show them.
std::optional<double> sumOfShown(const std::array<QString, rows> &rowPoints)
{
    // Reads back the 15-digit texts, not the products, so what the labels lost in rounding is
    // missing from the sum too. The loop ends at the first failure.
    std::optional<double> sum = readNumber(rowPoints[0]);
    for (int row = 1; row < rows && sum; ++row) {
        const std::optional<double> next = readNumber(rowPoints[row]);
        sum = next ? checked(*sum + *next) : std::nullopt;
    }
    return sum;
}

QString rounded(double value)
{
    return doubleText(roundToThousandths(value));
}

} // namespace

// The steps in the order the program takes them; a failure returns what was
// written so far, the rest as on a fresh sheet.
SheetOutputs calculate(const SheetInputs &in)
{
    SheetOutputs out = freshOutputs(in.scale);
    std::array<double, rows> hours{};
    // Every row counts, ticked or not; the ticks matter only for the subject count at the end. A
    // row that fails leaves the points of the rows above it written.
    for (int row = 0; row < rows; ++row) {
        const std::optional<double> points = readNumber(in.gradePoints[row]);
        const std::optional<double> rowHours = readNumber(in.hours[row]);
        if (!points || !rowHours)
            return out;
        hours[row] = *rowHours;
        const std::optional<double> product = checked(*rowHours * *points);
        if (!product)
            return out;
        out.rowPoints[row] = doubleText(*product);
    }

    double hoursSum = 0.0;
    for (double h : hours)
        hoursSum += h;
    // The sum itself isn't checked, as an infinite one is refused here. From here on the semester
    // hours carry single precision, also in the averages.
    const std::optional<float> semester = storedAsSingle(hoursSum);
    const std::optional<double> previousHours = readNumber(in.previousHours);
    const std::optional<double> previousAverage = readNumber(in.previousAverage);
    if (!semester || !previousHours || !previousAverage)
        return out;
    const std::optional<double> previousPoints = checked(*previousAverage * *previousHours);
    const std::optional<double> s = sumOfShown(out.rowPoints);
    if (!previousPoints || !s)
        return out;

    const std::optional<double> allPoints = checked(*s + *previousPoints);
    const std::optional<double> allHours = checked(static_cast<double>(*semester) + *previousHours);
    if (!allPoints || !allHours || *allHours == 0)
        return out;
    const std::optional<double> average = checked(*allPoints / *allHours);
    if (!average)
        return out;
    out.average = rounded(*average);

    // With previous hours but none this semester, the overall average is already written and the
    // run ends before the division by zero.
    if (*semester == 0)
        return out;
    const std::optional<double> semesterAverage = checked(*s / static_cast<double>(*semester));
    if (!semesterAverage)
        return out;
    out.semesterAverage = rounded(*semesterAverage);

    // May differ from the stored single: 1234567.5 shows as "1234568", and the total below adds
    // that shown figure, while the average above used the stored one.
    out.semesterHours = singleText(*semester);
    out.semesterPoints = rounded(*s);

    // The total adds the semester hours as they are shown.
    const std::optional<double> shownSemester = readNumber(out.semesterHours);
    const std::optional<double> totalHours =
        shownSemester ? checked(*shownSemester + *previousHours) : std::nullopt;
    if (!totalHours)
        return out;
    out.totalHours = doubleText(*totalHours);
    out.semesterHoursToolTip = QStringLiteral(" العبء = ") + out.semesterHours;
    out.semesterPointsToolTip = QStringLiteral(" نقاط هذا الفصل = ") + out.semesterPoints;
    out.totalPoints = rounded(*allPoints);

    int count = 0;
    for (bool t : in.ticked)
        count += t ? 1 : 0;
    out.subjectCount = integerText(count);
    out.subjectCountToolTip = QStringLiteral(" عدد المواد = ") + out.subjectCount;
    // Zero when nothing is ticked, which stays distinct from the -1 of a run that never got here.
    out.countedUpTo = count;
    return out;
}

// Reports just the first mismatch, so the order of the list decides which one is named. The list
// holds pointers into both arguments and doesn't outlive the call.
QString firstDifference(const SheetOutputs &expected, const SheetOutputs &shown)
{
    struct Named
    {
        QString name;
        const QString *expected;
        const QString *shown;
    };
    QList<Named> texts;
    for (int row = 0; row < rows; ++row)
        texts.append({QStringLiteral("p1%1").arg(row + 1), &expected.rowPoints[row], &shown.rowPoints[row]});
    texts.append({QStringLiteral("gpa"), &expected.average, &shown.average});
    texts.append({QStringLiteral("mid_gpa"), &expected.semesterAverage, &shown.semesterAverage});
    texts.append({QStringLiteral("hours"), &expected.semesterHours, &shown.semesterHours});
    texts.append({QStringLiteral("points"), &expected.semesterPoints, &shown.semesterPoints});
    texts.append({QStringLiteral("hourss"), &expected.totalHours, &shown.totalHours});
    texts.append({QStringLiteral("the tooltip of hours"), &expected.semesterHoursToolTip, &shown.semesterHoursToolTip});
    texts.append({QStringLiteral("the tooltip of points"), &expected.semesterPointsToolTip, &shown.semesterPointsToolTip});
    texts.append({QStringLiteral("points_sum"), &expected.totalPoints, &shown.totalPoints});
    texts.append({QStringLiteral("subjects_sum"), &expected.subjectCount, &shown.subjectCount});
    texts.append({QStringLiteral("the tooltip of subjects_sum"), &expected.subjectCountToolTip, &shown.subjectCountToolTip});
    // Whole texts are compared; the cut to 60 characters only shortens the message.
    for (const Named &text : texts)
        if (*text.expected != *text.shown)
            return QStringLiteral("%1 shows \"%2\", the reference gives \"%3\"")
                .arg(text.name, text.shown->left(60), text.expected->left(60));
    if (expected.countedUpTo != shown.countedUpTo)
        return QStringLiteral("the count went up to %1, the reference to %2")
            .arg(shown.countedUpTo).arg(expected.countedUpTo);
    return {};
}

} // namespace reference
