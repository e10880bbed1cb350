// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

namespace sheet {

class GradeSheet;

// Called with each value of the subject count as the sheet counts up to it,
// right after the count label's text has changed, so a window can repaint it.
using CountShown = std::function<void(std::int16_t)>;

// The calculate command: computes the row points, the averages and the totals
// from the sheet's texts and writes them back as texts. A run that fails stops
// silently; the figures it had not reached go back to their fresh-sheet state,
// so no stale result stays beside the new ones.
void calculate(GradeSheet &sheet, const CountShown &countShown = {});

} // namespace sheet
