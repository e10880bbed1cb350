// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <array>
#include <optional>

namespace sheet {

// The letters of a grading scale, in the order of every grade list, with the
// grade-points text that each letter brings.
class GradeScale
{
public:
    struct Entry
    {
        QStringView letter;
        QStringView points;
    };
    static constexpr int size = 9;
    using Entries = std::array<Entry, size>;

    static const GradeScale &fourPoint();
    static const GradeScale &fivePoint();

    const Entries &entries() const { return m_entries; }

    // The grade-points text of the letter that equals the whole text exactly
    // (case-sensitive, no trimming), or nothing.
    std::optional<QStringView> lookup(QStringView text) const;

private:
    explicit constexpr GradeScale(const Entries &entries) : m_entries(entries) {}

    Entries m_entries;
};

} // namespace sheet
