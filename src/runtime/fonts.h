#pragma once

// The designs name fonts of another desktop ("MS Sans Serif", "Tahoma",
// "Arial"). Left to fontconfig they become a face without Arabic and the
// Arabic then comes from whatever fallback is installed, often one too tall
// for small fixed-height controls. So each is mapped to Liberation Sans for
// Latin text, with DejaVu Sans named as the face for Arabic.

#include <QStringList>

namespace runtime {

// The families that the windows name and are substituted.
QStringList designFontFamilies();

// Installs the substitutions for the whole program. Call once at start,
// before any window is created.
void installFontSubstitutions();

} // namespace runtime
