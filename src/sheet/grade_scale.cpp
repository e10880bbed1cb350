// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/grade_scale.h"

namespace sheet {

// Holds two fixed tables from grade letters to points, both kept as text, and looks letters up in
// them. Each table is built on the first call and shared by all later ones, so the returned
// reference stays valid.
const GradeScale &GradeScale::fourPoint()
{
    static const GradeScale scale({{
        {u"A+", u"4"}, {u"A", u"3.75"}, {u"B+", u"3.5"}, {u"B", u"3"}, {u"C+", u"2.5"},
        {u"C", u"2"}, {u"D+", u"1.5"}, {u"D", u"1"}, {u"F", u"0"},
    }});
    return scale;
}

// Every value is the 4-point value plus one, so "F" earns "1".
const GradeScale &GradeScale::fivePoint()
{
    static const GradeScale scale({{
        {u"A+", u"5"}, {u"A", u"4.75"}, {u"B+", u"4.5"}, {u"B", u"4"}, {u"C+", u"3.5"},
        {u"C", u"3"}, {u"D+", u"2.5"}, {u"D", u"2"}, {u"F", u"1"},
    }});
    return scale;
}

std::optional<QStringView> GradeScale::lookup(QStringView text) const
{
    // The match is exact and case-sensitive: "a+" finds nothing, which differs from the "0" that
    // "F" earns on the 4-point scale.
    for (const Entry &entry : m_entries) {
        if (entry.letter == text)
            return entry.points;
    }
    return std::nullopt;
}

} // namespace sheet
