// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation of a full nine-row sheet, beside a reference that makes only
// the text conversions that the calculation's steps make, with nothing but
// std::from_chars and std::to_chars on plain character buffers.

#include "runtime/numbers.h"
#include "sheet/calculate.h"
#include "sheet/grade_sheet.h"
#include "sheet/sheet_profile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <string>

// Counts heap allocations: glibc lets a program put its own malloc in front of
// the library's.
extern "C" void *__libc_malloc(std::size_t size);
// Runs from process start and is never reset, so a benchmark takes a reading before its loop and
// reports the difference.
static std::size_t allocationCount = 0;
// Nothing in here may allocate, or the function would call itself without end. The block still
// comes from glibc, so the library's own free can take it back.
extern "C" void *malloc(std::size_t size)
{
    ++allocationCount;
    return __libc_malloc(size);
}

namespace {

// Both tables below and the reference's buffers are sized by this.
constexpr int rows = 9;
// Paired by index with the grade points: the hours sum to 24.5 and the products to 67.75, a
// semester average of about 2.765.
const std::array<const char *, rows> hours = {"3", "3", "2", "4", "3", "1.5", "2", "3", "3"};
const std::array<const char *, rows> gradePoints = {"4", "3.75", "3.5", "3", "2.5", "2", "1.5", "1", "3"};

void fullSheet(sheet::GradeSheet &sheet)
{
    using sheet::FieldId;
    // The sheet numbers its rows from 1 and the tables from 0, hence the row - 1.
    for (int row = 1; row <= rows; ++row) {
        sheet.setCheck(row, 1);
        sheet.setEditable(row, true);
        sheet.setRowText(FieldId::Hours, row, QString::fromLatin1(hours[row - 1]));
        sheet.setRowText(FieldId::GradePoints, row, QString::fromLatin1(gradePoints[row - 1]));
    }
    sheet.setText(FieldId::PreviousAverage, QStringLiteral("3.2"));
    sheet.setText(FieldId::PreviousHours, QStringLiteral("60"));
}

// The sheet is filled once, outside the timed loop, so each pass recalculates the same inputs and
// no typing is timed.
void BM_Calculate(benchmark::State &state)
{
    sheet::GradeSheet sheet(sheet::SheetProfile::of(sheet::SheetKind::FourPoint));
    fullSheet(sheet);
    for (auto _ : state) {
        sheet::calculate(sheet);
        benchmark::DoNotOptimize(sheet.text(sheet::FieldId::Average).constData());
    }
}
BENCHMARK(BM_Calculate);

// The same reads (66) and writes (15 numbers, 10 counts) as the calculation.
void BM_ConversionsOnly(benchmark::State &state)
{
    std::array<std::string, rows> hoursText, gradeText;
    for (int i = 0; i < rows; ++i) {
        hoursText[i] = hours[i];
        gradeText[i] = gradePoints[i];
    }
    const std::string previousAverage = "3.2", previousHours = "60";
    // 15 significant digits with sign, point and exponent take at most 22 characters, so 32 hold
    // any product. to_chars writes no terminator, which is why each length is kept beside its
    // text.
    std::array<std::array<char, 32>, rows> pointsText{};
    std::array<int, rows> pointsLength{};
    std::array<char, 32> result{};

    // from_chars ignores the locale and leaves value untouched on failure, so unreadable or empty
    // text counts as 0.
    auto read = [](const char *first, const char *last) {
        double value = 0;
        std::from_chars(first, last, value);
        return value;
    };
    auto readString = [&](const std::string &text) { return read(text.data(), text.data() + text.size()); };
    auto readPoints = [&](int i) { return read(pointsText[i].data(), pointsText[i].data() + pointsLength[i]); };
    // Gives the length written; every call overwrites the same buffer.
    auto write = [&](double value) {
        return std::to_chars(result.data(), result.data() + result.size(), value,
                             std::chars_format::general, 15).ptr - result.data();
    };
    // Parses the nine product texts anew at each call. The four calls below make 36 of the 66
    // reads, so keeping the sum in a variable would break the match with the calculation.
    auto sumPoints = [&] {
        double sum = 0;
        for (int i = 0; i < rows; ++i)
            sum += readPoints(i);
        return sum;
    };

    for (auto _ : state) {
        // Must come before any sumPoints call, which reads these texts back. The second row gives
        // 3.75 * 3 = 11.25, stored as five characters.
        for (int i = 0; i < rows; ++i) {
            const double product = readString(gradeText[i]) * readString(hoursText[i]);
            pointsLength[i] = static_cast<int>(
                std::to_chars(pointsText[i].data(), pointsText[i].data() + 32, product,
                              std::chars_format::general, 15).ptr - pointsText[i].data());
        }
        double semester = 0;
        for (int i = 0; i < rows; ++i)
            semester += readString(hoursText[i]);
        const double previous = readString(previousHours) * readString(previousAverage);
        // Read a second time on purpose, as one of the 66 reads.
        const double previousHoursValue = readString(previousHours);
        benchmark::DoNotOptimize(write((sumPoints() + previous) / (semester + previousHoursValue)));
        benchmark::DoNotOptimize(write(sumPoints() / semester));
        benchmark::DoNotOptimize(write(semester));
        benchmark::DoNotOptimize(write(sumPoints()));
        benchmark::DoNotOptimize(write(semester + previousHoursValue));
        benchmark::DoNotOptimize(write(sumPoints() + previous));
        // Both ends are included: 0 to 9 makes the ten counts.
        for (int k = 0; k <= rows; ++k) {
            benchmark::DoNotOptimize(
                std::to_chars(result.data(), result.data() + result.size(), k).ptr);
        }
    }
}
BENCHMARK(BM_ConversionsOnly);

// Reading allocates nothing; number text allocates its result string only.
void BM_ReadNumber(benchmark::State &state)
{
    // Plain, Arabic-Indic with spaces around it, exponent, and 15 significant digits. The divisor
    // 4.0 below is the number of these texts and must change with it.
    const QString texts[] = {QStringLiteral("3.75"), QStringLiteral(" ٣٫٥ "), QStringLiteral("1.5E-07"),
                             QStringLiteral("218.000000000001")};
    // Taken after the texts are built, so that their setup is not counted.
    const std::size_t before = allocationCount;
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(runtime::readNumber(text));
    }
    state.counters["allocations per read"] = benchmark::Counter(
        static_cast<double>(allocationCount - before) / (4.0 * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_ReadNumber);

void BM_TextOfDouble(benchmark::State &state)
{
    // The 4.0 below is the length of this list too.
    const double values[] = {3.75, 218.0 / 68.0, 1.5e-7, 1e15};
    const std::size_t before = allocationCount;
    for (auto _ : state) {
        for (double value : values)
            benchmark::DoNotOptimize(runtime::textOfDouble(value).constData());
    }
    state.counters["allocations per text"] = benchmark::Counter(
        static_cast<double>(allocationCount - before) / (4.0 * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_TextOfDouble);

// Prints the ratio of the two after the usual table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            // With repetitions, the median arrives after the single runs and replaces them under
            // the same name; without them, the last run stands.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double calculate = m_times["BM_Calculate"];
        const double reference = m_times["BM_ConversionsOnly"];
        // A benchmark left out by a filter reads as 0 from the map, so this also avoids dividing
        // by zero.
        if (reference > 0)
            std::printf("Calculate / conversions only: %.2f (%.0f ns against %.0f ns)\n",
                        calculate / reference, calculate, reference);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv)
{
    // Takes the library's own flags out of argv, so it has to precede the run.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
