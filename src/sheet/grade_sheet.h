// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GradeSheet is the whole state of one grade sheet: what its controls show, as
// texts. The sheet window shows it and edits it; the calculation reads and
// writes it. Nothing else holds a copy.

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace sheet {

struct SheetProfile;

// One text field of the record: a row field (row 1..9) or a sheet field.
struct FieldId
{
    enum Kind : std::uint8_t {
        // Row families, in the order of a row from right to left.
        Name,        // Text1..Text9
        Grade,       // Combo1..Combo9
        Hours,       // Text10..Text18
        GradePoints, // Text21..Text29, never shown
        Points,      // p11..p19
        // Sheet fields.
        PreviousAverage, // Text19
        PreviousHours,   // Text20
        Average,         // gpa: the new cumulative average
        SemesterAverage, // mid_gpa
        SemesterHours,   // hours
        SemesterPoints,  // points
        TotalHours,      // hourss
        TotalPoints,     // points_sum
        SubjectCount,    // subjects_sum
        SubjectCaption,  // subjects_nu
    };
    static constexpr int rowFamilies = 5;
    static constexpr int sheetFields = SubjectCaption - PreviousAverage + 1;
    static constexpr int count = 9 * rowFamilies + sheetFields;

    Kind kind;
    std::uint8_t row; // 1..9 for a row family, 0 for a sheet field

    static constexpr FieldId ofRow(Kind family, int row)
    {
        return {family, static_cast<std::uint8_t>(row)};
    }
    static constexpr FieldId of(Kind field) { return {field, 0}; }

    constexpr bool isRowField() const { return kind < PreviousAverage; }
    constexpr int index() const
    {
        return isRowField() ? (row - 1) * rowFamilies + kind
                            : 9 * rowFamilies + (kind - PreviousAverage);
    }

    // The objectName of the control that shows the field ("Text10", "p15", "gpa").
    QString objectName() const;
    static std::optional<FieldId> fromObjectName(QStringView name);

    friend constexpr bool operator==(FieldId, FieldId) = default;
};

class GradeSheet : public QObject
{
    Q_OBJECT

public:
    static constexpr int rowCount = 9;

    explicit GradeSheet(const SheetProfile &profile, QObject *parent = nullptr);

    const SheetProfile &profile() const { return m_profile; }

    // Back to the fresh record: what a sheet shows when it opens.
    void reset();

    const QString &text(FieldId field) const { return m_texts[field.index()]; }
    void setText(FieldId field, const QString &text);
    const QString &text(FieldId::Kind field) const { return text(FieldId::of(field)); }
    void setText(FieldId::Kind field, const QString &value) { setText(FieldId::of(field), value); }
    const QString &rowText(FieldId::Kind family, int row) const
    {
        return text(FieldId::ofRow(family, row));
    }
    void setRowText(FieldId::Kind family, int row, const QString &value)
    {
        setText(FieldId::ofRow(family, row), value);
    }

    // The row switch: 0 unticked, 1 ticked.
    std::int16_t check(int row) const { return m_checks[row - 1]; }
    void setCheck(int row, std::int16_t value);

    // Rows 2..9 can be locked; row 1 is always editable.
    bool isEditable(int row) const { return m_editable[row - 1]; }
    void setEditable(int row, bool editable);

    // Visibility and tooltip of the result labels.
    bool isShown(FieldId::Kind label) const { return m_labels[labelIndex(label)].shown; }
    void setShown(FieldId::Kind label, bool shown);
    const QString &toolTip(FieldId::Kind label) const { return m_labels[labelIndex(label)].toolTip; }
    void setToolTip(FieldId::Kind label, const QString &toolTip);
    // The tooltip that a label has on a fresh sheet.
    QString freshToolTip(FieldId::Kind label) const;

    // The rule above the bottom strip and the lower end of the line between the
    // name and the grade columns, in the window's pixels.
    bool isBottomRuleShown() const { return m_bottomRuleShown; }
    int nameColumnLineBottom() const { return m_nameColumnLineBottom; }
    void showBottomRule(int nameColumnLineBottom);

    static constexpr int nameColumnLineBottomAtStart = 352; // 5280 twips
    static constexpr int nameColumnLineBottomAfterCalculation = 320; // 4800 twips

Q_SIGNALS:
    void textChanged(sheet::FieldId field);
    void checkChanged(int row);
    void editableChanged(int row);
    void labelChanged(sheet::FieldId::Kind label);
    void linesChanged();

private:
    struct LabelState
    {
        bool shown = true;
        QString toolTip;
    };
    static constexpr int labelCount = FieldId::SubjectCaption - FieldId::Average + 1;
    static constexpr int labelIndex(FieldId::Kind label) { return label - FieldId::Average; }

    const SheetProfile &m_profile;
    std::array<QString, FieldId::count> m_texts;
    std::array<std::int16_t, rowCount> m_checks{};
    std::array<bool, rowCount> m_editable{};
    std::array<LabelState, labelCount> m_labels;
    bool m_bottomRuleShown = false;
    int m_nameColumnLineBottom = nameColumnLineBottomAtStart;
};

} // namespace sheet
