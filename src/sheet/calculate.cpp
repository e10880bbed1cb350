// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/calculate.h"

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "sheet/grade_sheet.h"

#include <array>

namespace sheet {

namespace {

// What a run writes, in the order it writes it. A failing run puts everything
// from the point of failure on back to its fresh-sheet state.
enum Output : int {
    FirstRowPoints = 0, // one per row
    AverageOut = GradeSheet::rowCount,
    SemesterAverageOut,
    SemesterHoursOut,
    SemesterPointsOut,
    TotalHoursOut,
    SemesterHoursToolTipOut,
    SemesterPointsToolTipOut,
    TotalPointsOut,
    SubjectCountOut,
    OutputCount,
};

// Which label each result output writes: its text, its tooltip or both.
struct ResultOutput
{
    FieldId::Kind label;
    bool text;
    bool toolTip;
};

constexpr std::array<ResultOutput, OutputCount - AverageOut> resultOutputs{{
    {FieldId::Average, true, false},
    {FieldId::SemesterAverage, true, false},
    {FieldId::SemesterHours, true, false},
    {FieldId::SemesterPoints, true, false},
    {FieldId::TotalHours, true, false},
    {FieldId::SemesterHours, false, true},
    {FieldId::SemesterPoints, false, true},
    {FieldId::TotalPoints, true, false},
    {FieldId::SubjectCount, true, true},
}};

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
            resetFrom(m_written);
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

    void write(FieldId::Kind field, const QString &text)
    {
        m_sheet.setText(field, text);
        ++m_written;
    }

    // The row points as the labels show them, added in row order.
    double sumOfRowPoints() const
    {
        double sum = readRow(FieldId::Points, 1);
        for (int row = 2; row <= GradeSheet::rowCount; ++row)
            sum = runtime::checkedSum(sum, readRow(FieldId::Points, row));
        return sum;
    }

    float semesterHours() const
    {
        std::array<double, GradeSheet::rowCount> hours{};
        for (int row = 2; row <= GradeSheet::rowCount; ++row)
            hours[row - 1] = readRow(FieldId::Hours, row);
        hours[0] = readRow(FieldId::Hours, 1);
        double total = hours[0];
        for (int row = 2; row <= GradeSheet::rowCount; ++row)
            total += hours[row - 1];
        return runtime::checkedToSingle(total);
    }

    static QString rounded(double value)
    {
        return runtime::textOfDouble(runtime::roundToDecimals(value, resultDecimals));
    }

    void computeAndWrite()
    {
        for (int row = 1; row <= GradeSheet::rowCount; ++row) {
            const double gradePoints = readRow(FieldId::GradePoints, row);
            const double hours = readRow(FieldId::Hours, row);
            m_sheet.setRowText(FieldId::Points, row,
                               runtime::textOfDouble(runtime::checkedProduct(hours, gradePoints)));
            ++m_written;
        }

        const float semester = semesterHours();
        const double previousHoursForPoints = read(FieldId::PreviousHours);
        const double previousPoints =
            runtime::checkedProduct(read(FieldId::PreviousAverage), previousHoursForPoints);
        const double previousHours = read(FieldId::PreviousHours);

        const double totalPoints = runtime::checkedSum(sumOfRowPoints(), previousPoints);
        const double totalHours = runtime::checkedSum(static_cast<double>(semester), previousHours);
        write(FieldId::Average, rounded(runtime::checkedQuotient(totalPoints, totalHours)));

        write(FieldId::SemesterAverage,
              rounded(runtime::checkedQuotient(sumOfRowPoints(), static_cast<double>(semester))));
        write(FieldId::SemesterHours, runtime::textOfSingle(semester));
        write(FieldId::SemesterPoints, rounded(sumOfRowPoints()));
        // The hours as the sheet shows them, not the single-precision value
        // widened, whose binary tail would show as "66.3000001907349".
        const double semesterAsShown = read(FieldId::SemesterHours);
        write(FieldId::TotalHours, runtime::textOfDouble(runtime::checkedSum(semesterAsShown, previousHours)));

        m_sheet.setToolTip(FieldId::SemesterHours,
                           joined(u" العبء = ", m_sheet.text(FieldId::SemesterHours)));
        ++m_written;
        m_sheet.setToolTip(FieldId::SemesterPoints,
                           joined(u" نقاط هذا الفصل = ", m_sheet.text(FieldId::SemesterPoints)));
        ++m_written;

        write(FieldId::TotalPoints, rounded(runtime::checkedSum(sumOfRowPoints(), previousPoints)));

        countSubjects();
        ++m_written;
    }

    void countSubjects()
    {
        std::int16_t count = 0;
        for (int row = 1; row <= GradeSheet::rowCount; ++row)
            count = static_cast<std::int16_t>(count + m_sheet.check(row));
        for (std::int16_t k = 0; k <= count; ++k) {
            const QString text = runtime::textOfInteger(k);
            m_sheet.setText(FieldId::SubjectCount, text);
            if (m_countShown)
                m_countShown(k);
            m_sheet.setToolTip(FieldId::SubjectCount, joined(u" عدد المواد = ", text));
        }
    }

    void resetFrom(int first)
    {
        for (int output = first; output < OutputCount; ++output) {
            if (output < AverageOut) {
                m_sheet.setRowText(FieldId::Points, output - FirstRowPoints + 1, QString());
                continue;
            }
            const ResultOutput &result = resultOutputs[output - AverageOut];
            if (result.text)
                m_sheet.setText(result.label, QString());
            if (result.toolTip)
                m_sheet.setToolTip(result.label, m_sheet.freshToolTip(result.label));
        }
    }

    GradeSheet &m_sheet;
    const CountShown &m_countShown;
    int m_written = 0;
};

} // namespace

void calculate(GradeSheet &sheet, const CountShown &countShown)
{
    Calculation(sheet, countShown).run();
}

} // namespace sheet
