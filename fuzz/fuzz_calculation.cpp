// SPDX-License-Identifier: GPL-3.0-or-later
// The whole calculation on arbitrary sheets: any text in every field, rows
// ticked and unticked, grades typed or chosen, fill-downs, and calculations
// in between, judged text for text against the independent reference of the
// tests. The input is a script, one edit a line:
//
//   5            first line only: the 5-point sheet (else the 4-point one)
//   h<row><text> the hours of the row      g<row><text> its grade, typed
//   l<row><n>    the n-th letter (1 to 9) chosen from the list    n<row><text> its name
//   t<row>, u<row>  tick, untick           f<row>       a double click on its hours
//   a<text>, p<text>  the previous average, the previous hours
//   c            calculate
//
// A carriage return in a text stands for a line feed. A locked field takes no
// edit, as in the window. After the script the sheet is calculated once more.

#include "sheet_reference.h"

#include "sheet/calculate.h"
#include "sheet/grade_sheet.h"
#include "sheet/row_editing.h"
#include "sheet/sheet_profile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using sheet::FieldId;
using sheet::GradeSheet;
constexpr int rows = reference::rows;

const QString letters[] = {
    QStringLiteral("A+"), QStringLiteral("A"), QStringLiteral("B+"), QStringLiteral("B"), QStringLiteral("C+"),
    QStringLiteral("C"),  QStringLiteral("D+"), QStringLiteral("D"), QStringLiteral("F"),
};

// "1" to "9" name the letters in list order; any other character some letter.
std::size_t letterIndex(QChar c)
{
    if (c >= u'1' && c <= u'9')
        return c.unicode() - u'1';
    return c.unicode() % std::size(letters);
}

[[noreturn]] void disagree(const QString &what)
{
    std::fprintf(stderr, "calculation fuzzer: %s\n", what.toUtf8().constData());
    std::abort();
}

void requireEqual(const QString &what, const QString &program, const QString &expected)
{
    if (program != expected)
        disagree(QStringLiteral("%1 is \"%2\", the reference gives \"%3\"").arg(what, program, expected));
}

// What the sheet must hold, kept by the rules of row editing.
struct Model
{
    reference::SheetInputs inputs;

    explicit Model(reference::Scale scale)
    {
        inputs.scale = scale;
        inputs.ticked[0] = true;
        inputs.previousAverage = QStringLiteral("0.0");
        inputs.previousHours = QStringLiteral("0");
    }
    bool editable(int row) const { return row == 1 || inputs.ticked[row - 1]; }
};

class Run
{
public:
    explicit Run(reference::Scale scale)
        : m_model(scale)
        , m_sheet(sheet::SheetProfile::of(scale == reference::Scale::FourPoint ? sheet::SheetKind::FourPoint
                                                                                : sheet::SheetKind::FivePoint))
    {
        compareEdits();
    }

    void edit(QChar op, int row, const QString &text)
    {
        const bool open = m_model.editable(row);
        switch (op.unicode()) {
        case u'h':
            if (open) {
                m_sheet.setRowText(FieldId::Hours, row, text);
                m_model.inputs.hours[row - 1] = text;
            }
            break;
        case u'l':
            if (!text.isEmpty())
                grade(row, letters[letterIndex(text.at(0))]);
            break;
        case u'g':
            grade(row, text);
            break;
        case u'n':
            if (open)
                m_sheet.setRowText(FieldId::Name, row, text);
            break;
        case u't':
        case u'u':
            switchRow(row, op == u't');
            break;
        case u'f':
            if (row <= 3 && open)
                fillDown(row);
            break;
        case u'a':
            m_sheet.setText(FieldId::PreviousAverage, text);
            m_model.inputs.previousAverage = text;
            break;
        case u'p':
            m_sheet.setText(FieldId::PreviousHours, text);
            m_model.inputs.previousHours = text;
            break;
        case u'c':
            calculate();
            break;
        default:
            break;
        }
        compareEdits();
    }

    void calculate()
    {
        int expectedNext = 0;
        int last = -1;
        sheet::calculate(m_sheet, [&](std::int16_t k) {
            if (k != expectedNext)
                disagree(QStringLiteral("the count showed %1 after %2").arg(k).arg(expectedNext - 1));
            ++expectedNext;
            last = k;
        });
        reference::SheetOutputs shown;
        for (int row = 1; row <= rows; ++row)
            shown.rowPoints[row - 1] = m_sheet.rowText(FieldId::Points, row);
        shown.average = m_sheet.text(FieldId::Average);
        shown.semesterAverage = m_sheet.text(FieldId::SemesterAverage);
        shown.semesterHours = m_sheet.text(FieldId::SemesterHours);
        shown.semesterPoints = m_sheet.text(FieldId::SemesterPoints);
        shown.totalHours = m_sheet.text(FieldId::TotalHours);
        shown.totalPoints = m_sheet.text(FieldId::TotalPoints);
        shown.subjectCount = m_sheet.text(FieldId::SubjectCount);
        shown.semesterHoursToolTip = m_sheet.toolTip(FieldId::SemesterHours);
        shown.semesterPointsToolTip = m_sheet.toolTip(FieldId::SemesterPoints);
        shown.subjectCountToolTip = m_sheet.toolTip(FieldId::SubjectCount);
        shown.countedUpTo = last;
        const QString wrong = reference::firstDifference(reference::calculate(m_model.inputs), shown);
        if (!wrong.isEmpty())
            disagree(wrong);
        // Whatever the outcome, the bottom strip stands revealed.
        for (FieldId::Kind label : {FieldId::SubjectCaption, FieldId::SubjectCount, FieldId::SemesterHours,
                                    FieldId::SemesterPoints})
            if (!m_sheet.isShown(label))
                disagree(QStringLiteral("a label of the bottom strip is hidden after a calculation"));
        if (!m_sheet.isBottomRuleShown() || m_sheet.nameColumnLineBottom() != 320)
            disagree(QStringLiteral("the lines are not those of a calculated sheet"));
    }

private:
    void grade(int row, const QString &text)
    {
        if (!m_model.editable(row))
            return;
        sheet::setGrade(m_sheet, row, text);
        m_model.inputs.gradePoints[row - 1] = reference::gradePoints(m_model.inputs.scale, text).value_or(QString());
    }

    void switchRow(int row, bool ticked)
    {
        sheet::switchRow(m_sheet, row, ticked);
        m_model.inputs.ticked[row - 1] = ticked;
        if (row > 1 && !ticked)
            m_model.inputs.hours[row - 1].clear();
    }

    void fillDown(int source)
    {
        sheet::fillDown(m_sheet, source);
        for (int row = source + 1; row <= rows; ++row)
            if (m_model.inputs.ticked[row - 1])
                m_model.inputs.hours[row - 1] = m_model.inputs.hours[source - 1];
    }

    void compareEdits()
    {
        const reference::SheetInputs &in = m_model.inputs;
        for (int row = 1; row <= rows; ++row) {
            requireEqual(QStringLiteral("the hours of row %1").arg(row), m_sheet.rowText(FieldId::Hours, row),
                         in.hours[row - 1]);
            requireEqual(QStringLiteral("the grade points of row %1").arg(row),
                         m_sheet.rowText(FieldId::GradePoints, row), in.gradePoints[row - 1]);
            if ((m_sheet.check(row) == 1) != in.ticked[row - 1] || (m_sheet.check(row) != 0 && m_sheet.check(row) != 1))
                disagree(QStringLiteral("row %1 has the check value %2").arg(row).arg(m_sheet.check(row)));
            if (row > 1 && m_sheet.isEditable(row) != m_model.editable(row))
                disagree(QStringLiteral("row %1 is editable %2, ticked %3").arg(row).arg(m_sheet.isEditable(row)).arg(in.ticked[row - 1]));
        }
        requireEqual(QStringLiteral("Text19"), m_sheet.text(FieldId::PreviousAverage), in.previousAverage);
        requireEqual(QStringLiteral("Text20"), m_sheet.text(FieldId::PreviousHours), in.previousHours);
    }

    Model m_model;
    GradeSheet m_sheet;
};

int rowOf(QChar c)
{
    if (c >= u'1' && c <= u'9')
        return c.unicode() - u'0';
    return c.unicode() % rows + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString script = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringList lines = script.split(u'\n');
    const bool fivePoint = !lines.isEmpty() && lines.first() == u"5";
    if (fivePoint)
        lines.removeFirst();
    Run run(fivePoint ? reference::Scale::FivePoint : reference::Scale::FourPoint);
    for (const QString &line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        const QChar op = line.at(0);
        // The previous figures and the calculation name no row.
        const bool rowless = op == u'a' || op == u'p' || op == u'c';
        const int row = rowless || line.size() < 2 ? 1 : rowOf(line.at(1));
        QString text = line.mid(rowless ? 1 : 2);
        text.replace(u'\r', u'\n');
        run.edit(op, row, text);
    }
    run.calculate();
    return 0;
}
