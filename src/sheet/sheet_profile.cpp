// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/sheet_profile.h"

#include "sheet/grade_scale.h"

namespace sheet {

// Gives the fixed settings in which the two sheets differ. Each profile is built once, on the
// first call, and lives until the program ends, so a GradeSheet can keep a plain reference to it.
const SheetProfile &SheetProfile::of(SheetKind kind)
{
    // The values are matched by position, so both lists must follow the member order of
    // SheetProfile.
    static const SheetProfile fourPoint{
        SheetKind::FourPoint,
        u"gpa",
        GradeScale::fourPoint(),
        6630,
        u"print_Timer",
        u"اختر الدرجة",
        u"الساعات السـابقة",
        QRect(720, 1200, 855, 495),
        true,
        u"العبء",
        u"نقاط هذا الفصل",
        u"",
    };
    static const SheetProfile fivePoint{
        SheetKind::FivePoint,
        u"GPA2",
        GradeScale::fivePoint(),
        6615,
        u"Timer_print",
        u"اضغط F9 لملء بقية المواد",
        u"الساعات السابقـة",
        QRect(840, 1200, 735, 495),
        false,
        u"",
        u"",
        u" ",
    };
    return kind == SheetKind::FourPoint ? fourPoint : fivePoint;
}

} // namespace sheet
