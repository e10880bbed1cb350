#pragma once

// The grade sheet as a screen reader presents it: every field and figure by
// its Arabic name, in the keyboard order the window sets.

class QWidget;

namespace sheet {

struct SheetProfile;

void describeForScreenReaders(QWidget &window, const SheetProfile &profile);

} // namespace sheet
