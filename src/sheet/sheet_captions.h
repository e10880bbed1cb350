// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sheet window's captions as it shows them, stretching strokes and all.
// A screen reader is given them through runtime::withoutOrnaments. The
// previous hours' caption differs between the sheets (SheetProfile).

#include <QStringView>

namespace sheet::captions {

inline constexpr QStringView subjectName = u"اسم المادة";
inline constexpr QStringView grade = u"الدرجة";
inline constexpr QStringView hours = u"الساعات";
inline constexpr QStringView points = u"النقاط";
inline constexpr QStringView remarks = u"ملاحظـات";
inline constexpr QStringView previousAverage = u"المعدل السابق";
inline constexpr QStringView calculate = u"احسب";
inline constexpr QStringView average = u"المعدل التراكمي";
inline constexpr QStringView semesterAverage = u"المعدل الفصلي";
inline constexpr QStringView totalHours = u"مجموع الساعات";
inline constexpr QStringView totalPoints = u"مجموع النقاط";

} // namespace sheet::captions
