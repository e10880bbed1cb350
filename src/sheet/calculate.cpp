// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/calculate.h"

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "sheet/grade_sheet.h"

#include <algorithm>
#include <array>
#include <bitset>

namespace sheet {

namespace {

// One thing a run writes: the text of a field or the tooltip of a label.
struct Output
{
    enum Part : std::uint8_t { Text, ToolTip };
    FieldId field;
    Part part;

    constexpr int index() const { return field.index() * 2 + part; }
};

constexpr auto makeOutputs()
{
    constexpr Output results[] = {
        {FieldId::of(FieldId::Average), Output::Text},
        {FieldId::of(FieldId::SemesterAverage), Output::Text},
        {FieldId::of(FieldId::SemesterHours), Output::Text},
        {FieldId::of(FieldId::SemesterPoints), Output::Text},
        {FieldId::of(FieldId::TotalHours), Output::Text},
        {FieldId::of(FieldId::SemesterHours), Output::ToolTip},
        {FieldId::of(FieldId::SemesterPoints), Output::ToolTip},
        {FieldId::of(FieldId::TotalPoints), Output::Text},
        {FieldId::of(FieldId::SubjectCount), Output::Text},
        {FieldId::of(FieldId::SubjectCount), Output::ToolTip},
    };
    std::array<Output, GradeSheet::rowCount + std::size(results)> outputs{};
    for (int row = 1; row <= GradeSheet::rowCount; ++row)
        outputs[row - 1] = {FieldId::ofRow(FieldId::Points, row), Output::Text};
    std::copy(std::begin(results), std::end(results), outputs.begin() + GradeSheet::rowCount);
    return outputs;
}

// Everything a run may write, in the order it writes it. A failing run puts
// what it had not written back to its fresh-sheet state, in this order.
constexpr auto outputs = makeOutputs();

constexpr int resultDecimals = 3;

// A caption text followed by a figure, in one allocation.
QString joined(QStringView caption, QStringView figure)
{
    QString text;
    text.reserve(caption.size() + figure.size());
    text.append(caption).append(figure);
    return text;
}

class Calculation
{
public:
    Calculation(GradeSheet &sheet, const CountShown &countShown)
        : m_sheet(sheet), m_countShown(countShown)
    {
    }

    void run()
    {
        revealBottomStrip();
        try {
            computeAndWrite();
        } catch (const runtime::RuntimeError &) {
            resetUnwritten();
        }
    }

private:
    void revealBottomStrip()
    {
        m_sheet.showBottomRule(GradeSheet::nameColumnLineBottomAfterCalculation);
        for (auto label : {FieldId::SubjectCaption, FieldId::SubjectCount, FieldId::SemesterHours,
                           FieldId::SemesterPoints})
            m_sheet.setShown(label, true);
    }

    double read(FieldId field) const { return runtime::readNumber(m_sheet.text(field)); }
    double read(FieldId::Kind field) const { return read(FieldId::of(field)); }
    double readRow(FieldId::Kind family, int row) const { return read(FieldId::ofRow(family, row)); }

    void write(FieldId field, const QString &text)
    {
        m_sheet.setText(field, text);
        markWritten({field, Output::Text});
    }
    void write(FieldId::Kind label, const QString &text) { write(FieldId::of(label), text); }
    void writeToolTip(FieldId::Kind label, const QString &toolTip)
    {
        m_sheet.setToolTip(label, toolTip);
        markWritten({FieldId::of(label), Output::ToolTip});
    }

    void markWritten(Output output)
    {
        Q_ASSERT(std::any_of(outputs.begin(), outputs.end(),
                             [&output](const Output &listed) { return listed.index() == output.index(); }));
        m_written.set(output.index());
    }

    static QString rounded(double value)
    {
        return runtime::textOfDouble(runtime::roundToDecimals(value, resultDecimals));
    }

    // A failing run keeps what it wrote before the failure, so the order of
    // the writes is part of the result. Everything the first result needs is
    // read before it is written; which of those reads fails makes no odds.
    void computeAndWrite()
    {
        // Row by row, each row's points before the next row is read: a row
        // that fails leaves the rows above it with their points.
        double semesterHoursSum = -0.0; // adds nothing: hours of -0 alone stay -0
        for (int row = 1; row <= GradeSheet::rowCount; ++row) {
            const double gradePoints = readRow(FieldId::GradePoints, row);
            const double hours = readRow(FieldId::Hours, row);
            write(FieldId::ofRow(FieldId::Points, row),
                  runtime::textOfDouble(runtime::checkedProduct(hours, gradePoints)));
            semesterHoursSum += hours;
        }
        const float semesterHours = runtime::checkedToSingle(semesterHoursSum);
        // The points as the labels show them, added in row order once all rows
        // are written: an overflowing sum leaves every row's points.
        const double semesterPoints = sumOfRowPoints();
        const double previousHours = read(FieldId::PreviousHours);
        const double previousPoints = runtime::checkedProduct(read(FieldId::PreviousAverage), previousHours);
        const double totalPoints = runtime::checkedSum(semesterPoints, previousPoints);
        const double totalHours = runtime::checkedSum(static_cast<double>(semesterHours), previousHours);

        write(FieldId::Average, rounded(runtime::checkedQuotient(totalPoints, totalHours)));
        write(FieldId::SemesterAverage,
              rounded(runtime::checkedQuotient(semesterPoints, static_cast<double>(semesterHours))));
        write(FieldId::SemesterHours, runtime::textOfSingle(semesterHours));
        write(FieldId::SemesterPoints, rounded(semesterPoints));
        // The hours as the sheet shows them, not the single-precision value
        // widened, whose binary tail would show as "66.3000001907349".
        const double semesterHoursAsShown = read(FieldId::SemesterHours);
        write(FieldId::TotalHours, runtime::textOfDouble(runtime::checkedSum(semesterHoursAsShown, previousHours)));
        writeToolTip(FieldId::SemesterHours, joined(u" العبء = ", m_sheet.text(FieldId::SemesterHours)));
        writeToolTip(FieldId::SemesterPoints, joined(u" نقاط هذا الفصل = ", m_sheet.text(FieldId::SemesterPoints)));
        write(FieldId::TotalPoints, rounded(totalPoints));
        countSubjects();
    }

    double sumOfRowPoints() const
    {
        double sum = readRow(FieldId::Points, 1);
        for (int row = 2; row <= GradeSheet::rowCount; ++row)
            sum = runtime::checkedSum(sum, readRow(FieldId::Points, row));
        return sum;
    }

    void countSubjects()
    {
        std::int16_t count = 0;
        for (int row = 1; row <= GradeSheet::rowCount; ++row)
            count = static_cast<std::int16_t>(count + m_sheet.check(row));
        for (std::int16_t k = 0; k <= count; ++k) {
            const QString text = runtime::textOfInteger(k);
            write(FieldId::SubjectCount, text);
            if (m_countShown)
                m_countShown(k);
            writeToolTip(FieldId::SubjectCount, joined(u" عدد المواد = ", text));
        }
    }

    void resetUnwritten()
    {
        for (const Output &output : outputs) {
            if (m_written.test(output.index()))
                continue;
            const FieldId::Kind label = output.field.kind;
            if (output.part == Output::Text)
                m_sheet.setText(output.field, QString());
            else
                m_sheet.setToolTip(label, m_sheet.freshToolTip(label));
        }
    }

    GradeSheet &m_sheet;
    const CountShown &m_countShown;
    std::bitset<FieldId::count * 2> m_written;
};

} // namespace

void calculate(GradeSheet &sheet, const CountShown &countShown)
{
    Calculation(sheet, countShown).run();
}

} // namespace sheet
