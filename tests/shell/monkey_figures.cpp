// SPDX-License-Identifier: GPL-3.0-or-later
#include "monkey_figures.h"

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

#include <cfloat>
#include <cmath>
#include <optional>

namespace monkey {

namespace {

using Value = std::optional<double>; // nothing: this step of the calculation fails

// A text as the program reads it; nothing when it reads as an overflow.
Value reading(const QString &text)
{
    try {
        return runtime::readNumber(text);
    } catch (const runtime::RuntimeError &) {
        return std::nullopt;
    }
}

Value finite(double value)
{
    return std::isfinite(value) ? Value(value) : std::nullopt;
}

// How far a shown figure may stand from the value it shows: the digits it is
// written with, and for the rounded figures the three decimals.
struct Tolerance
{
    double absolute;
    double relative;
};
constexpr Tolerance asWritten{1e-300, 1e-13};            // 15 significant digits
constexpr Tolerance asSingle{1e-300, 1e-6};              // 7 significant digits
constexpr Tolerance roundedToThree{0.0005 + 1e-12, 1e-13};
constexpr Tolerance exactly{0.0, 0.0};

// Walks the figures in the order the calculation writes them: once one step
// fails, that figure and every later one must be empty.
class Referee
{
public:
    void figure(const QString &name, const QString &text, Value expected, Tolerance tolerance)
    {
        if (!m_problem.isEmpty())
            return;
        if (!expected)
            m_failed = true;
        if (m_failed) {
            if (!text.isEmpty())
                m_problem = QStringLiteral("%1 shows \"%2\" but the calculation fails at or before it")
                                .arg(name, text.left(40));
            return;
        }
        const Value shown = text.isEmpty() ? std::nullopt : reading(text);
        if (!shown || !close(*shown, *expected, tolerance))
            m_problem = QStringLiteral("%1 shows \"%2\", the recomputation gives %3")
                            .arg(name, text.left(40))
                            .arg(*expected, 0, 'g', 17);
    }

    const QString &problem() const { return m_problem; }

private:
    static bool close(double shown, double expected, Tolerance tolerance)
    {
        const double scale = std::fmax(std::fabs(shown), std::fabs(expected));
        return std::fabs(shown - expected) <= tolerance.absolute + tolerance.relative * scale;
    }

    bool m_failed = false;
    QString m_problem;
};

// The operations of the calculation; each fails where a floating-point
// exception would be raised, or when an operand already failed.
Value sum(Value a, Value b)
{
    return a && b ? finite(*a + *b) : std::nullopt;
}

Value product(Value a, Value b)
{
    return a && b ? finite(*a * *b) : std::nullopt;
}

Value quotient(Value dividend, Value divisor)
{
    return dividend && divisor && *divisor != 0.0 ? finite(*dividend / *divisor) : std::nullopt;
}

// The texts read and added in row order, in double precision.
Value sumOfReadings(const std::array<QString, ShownSheet::rows> &texts)
{
    double sum = 0.0;
    for (const QString &text : texts) {
        const Value value = reading(text);
        if (!value)
            return std::nullopt;
        sum += *value;
    }
    return finite(sum);
}

// The semester hours: the hours added in double, then held in single
// precision, which fails beyond its range.
Value semesterHours(const ShownSheet &shown)
{
    const Value sum = sumOfReadings(shown.hours);
    if (!sum || std::fabs(*sum) > static_cast<double>(FLT_MAX))
        return std::nullopt;
    return static_cast<double>(static_cast<float>(*sum));
}

} // namespace

QString figuresDisagree(const ShownSheet &shown)
{
    Referee referee;
    for (int row = 0; row < ShownSheet::rows; ++row)
        referee.figure(QStringLiteral("p1%1").arg(row + 1), shown.rowPoints[row],
                       product(reading(shown.hours[row]), reading(shown.gradePoints[row])), asWritten);

    const Value n = semesterHours(shown);
    const Value h = reading(shown.previousHours);
    const Value p = product(reading(shown.previousAverage), h);
    // The sums use the row points as shown.
    const Value s = sumOfReadings(shown.rowPoints);
    const Value totalPoints = sum(s, p);
    // The steps before the average (N, P, S) fail it as well.
    const Value average = n && p && s ? quotient(totalPoints, sum(n, h)) : std::nullopt;
    const Value semesterAverage = quotient(s, n);
    // The total hours add the semester hours as shown.
    const Value totalHours = sum(shown.semesterHours.isEmpty() ? std::nullopt : reading(shown.semesterHours), h);

    referee.figure(QStringLiteral("gpa"), shown.average, average, roundedToThree);
    referee.figure(QStringLiteral("mid_gpa"), shown.semesterAverage, semesterAverage, roundedToThree);
    referee.figure(QStringLiteral("hours"), shown.semesterHours, n, asSingle);
    referee.figure(QStringLiteral("points"), shown.semesterPoints, s, roundedToThree);
    referee.figure(QStringLiteral("hourss"), shown.totalHours, totalHours, asWritten);
    referee.figure(QStringLiteral("points_sum"), shown.totalPoints, totalPoints, roundedToThree);
    referee.figure(QStringLiteral("subjects_sum"), shown.subjectCount, Value(shown.ticked), exactly);
    return referee.problem();
}

} // namespace monkey
