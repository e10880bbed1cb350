// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/grade_sheet.h"

#include "sheet/sheet_profile.h"

namespace sheet {

namespace {

// Keeps the record of one sheet as texts, switches and label states, and translates between its
// fields and the objectNames of their controls. The two name tables serve both directions, so a
// field and its control cannot drift apart. Every change goes through a setter that stores first
// and signals second, and stays silent when the value is already there, so a control that writes
// back what it was just shown starts no loop. The constructor fills the record through reset(),
// which uses the same setters.
struct FamilyName
{
    FieldId::Kind family;
    QStringView prefix;
    int firstNumber; // the number in the name of row 1's control
};

// objectName() indexes this table by kind, so its order must be that of the row families in
// FieldId::Kind.
constexpr std::array<FamilyName, FieldId::rowFamilies> familyNames{{
    {FieldId::Name, u"Text", 1},
    {FieldId::Grade, u"Combo", 1},
    {FieldId::Hours, u"Text", 10},
    {FieldId::GradePoints, u"Text", 21},
    {FieldId::Points, u"p", 11},
}};

// Indexed by kind minus PreviousAverage, so the order must follow the enum from there on.
constexpr std::array<QStringView, FieldId::sheetFields> sheetFieldNames{{
    u"Text19", u"Text20", u"gpa", u"mid_gpa", u"hours", u"points", u"hourss", u"points_sum",
    u"subjects_sum", u"subjects_nu",
}};

const QString placeholderGrade = QStringLiteral("الدرجة");
const QString subjectCaption = QStringLiteral("عـــدد المـــــــــواد :");

} // namespace

QString FieldId::objectName() const
{
    if (!isRowField())
        return sheetFieldNames[kind - PreviousAverage].toString();
    const FamilyName &family = familyNames[kind];
    // Hours of row 3, for example, gives 10 + 3 - 1 = 12, hence "Text12".
    return family.prefix.toString() + QString::number(family.firstNumber + row - 1);
}

std::optional<FieldId> FieldId::fromObjectName(QStringView name)
{
    for (int i = 0; i < FieldId::sheetFields; ++i) {
        if (sheetFieldNames[i] == name)
            return FieldId::of(static_cast<Kind>(PreviousAverage + i));
    }
    // Three families share the prefix "Text", so a number outside one family's nine rows moves on
    // to the next: "Text12" is row 12 for Name, but row 3 for Hours.
    for (const FamilyName &family : familyNames) {
        if (!name.startsWith(family.prefix))
            continue;
        bool ok = false;
        const int number = name.mid(family.prefix.size()).toInt(&ok);
        const int row = number - family.firstNumber + 1;
        // Comparing with the rebuilt name rejects spellings that toInt() accepts but no control
        // has, such as "Text01".
        if (ok && row >= 1 && row <= GradeSheet::rowCount
            && FieldId::ofRow(family.family, row).objectName() == name)
            return FieldId::ofRow(family.family, row);
    }
    return std::nullopt;
}

GradeSheet::GradeSheet(const SheetProfile &profile, QObject *parent)
    : QObject(parent), m_profile(profile)
{
    reset();
}

void GradeSheet::reset()
{
    // Set directly because setEditable() ignores row 1.
    m_editable[0] = true;
    for (int row = 1; row <= rowCount; ++row) {
        for (const FamilyName &family : familyNames)
            setRowText(family.family, row,
                       family.family == FieldId::Grade ? placeholderGrade : QString());
        setCheck(row, row == 1 ? 1 : 0);
        if (row > 1)
            setEditable(row, false);
    }
    // Emptying everything first makes the fields filled below signal twice on a later reset, once
    // empty and once with their starting text.
    for (int kind = FieldId::PreviousAverage; kind <= FieldId::SubjectCaption; ++kind)
        setText(static_cast<FieldId::Kind>(kind), QString());
    setText(FieldId::PreviousAverage, QStringLiteral("0.0"));
    setText(FieldId::PreviousHours, QStringLiteral("0"));
    setText(FieldId::SubjectCaption, subjectCaption);

    for (int kind = FieldId::Average; kind <= FieldId::SubjectCaption; ++kind) {
        const auto label = static_cast<FieldId::Kind>(kind);
        setShown(label, true);
        setToolTip(label, freshToolTip(label));
    }
    const bool semesterShown = m_profile.semesterFiguresShownAtStart;
    setShown(FieldId::SemesterHours, semesterShown);
    setShown(FieldId::SemesterPoints, semesterShown);
    setShown(FieldId::SubjectCount, false);
    setShown(FieldId::SubjectCaption, false);

    // Both line values change before the one signal, so a listener never sees half of the change.
    if (m_bottomRuleShown || m_nameColumnLineBottom != nameColumnLineBottomAtStart) {
        m_bottomRuleShown = false;
        m_nameColumnLineBottom = nameColumnLineBottomAtStart;
        Q_EMIT linesChanged();
    }
}

void GradeSheet::setText(FieldId field, const QString &value)
{
    QString &current = m_texts[field.index()];
    if (current == value)
        return;
    current = value;
    Q_EMIT textChanged(field);
}

void GradeSheet::setCheck(int row, std::int16_t value)
{
    if (m_checks[row - 1] == value)
        return;
    m_checks[row - 1] = value;
    Q_EMIT checkChanged(row);
}

void GradeSheet::setEditable(int row, bool editable)
{
    if (row == 1 || m_editable[row - 1] == editable)
        return;
    m_editable[row - 1] = editable;
    Q_EMIT editableChanged(row);
}

// Only kinds from Average on are labels; an earlier kind would give a negative index.
void GradeSheet::setShown(FieldId::Kind label, bool shown)
{
    LabelState &state = m_labels[labelIndex(label)];
    if (state.shown == shown)
        return;
    state.shown = shown;
    Q_EMIT labelChanged(label);
}

void GradeSheet::setToolTip(FieldId::Kind label, const QString &toolTip)
{
    LabelState &state = m_labels[labelIndex(label)];
    if (state.toolTip == toolTip)
        return;
    state.toolTip = toolTip;
    Q_EMIT labelChanged(label);
}

QString GradeSheet::freshToolTip(FieldId::Kind label) const
{
    switch (label) {
    case FieldId::SemesterHours:
        return m_profile.semesterHoursToolTipAtStart.toString();
    case FieldId::SemesterPoints:
        return m_profile.semesterPointsToolTipAtStart.toString();
    default:
        return QString();
    }
}

// Only reset() takes the rule away again.
void GradeSheet::showBottomRule(int nameColumnLineBottom)
{
    if (m_bottomRuleShown && m_nameColumnLineBottom == nameColumnLineBottom)
        return;
    m_bottomRuleShown = true;
    m_nameColumnLineBottom = nameColumnLineBottom;
    Q_EMIT linesChanged();
}

} // namespace sheet
