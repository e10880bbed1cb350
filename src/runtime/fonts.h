// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designs name fonts of another desktop ("MS Sans Serif", "Tahoma",
// "Arial"). Left to fontconfig they become a face without Arabic and the
// Arabic then comes from whatever fallback happens to be installed, often one
// too wide or too tall for the designed boxes. So each is mapped to named
// faces from the program's package dependencies, chosen by measuring every
// caption against its box:
// - the sans families to DejaVu Sans Condensed, Latin and Arabic alike: its
//   Latin is close to Tahoma's, and its Arabic ink, descenders included, stays
//   within the 16-pixel bands between the sheets' grid lines (the faces with
//   narrower Arabic have taller ink);
// - Arial to Liberation Sans, which has Arial's widths, for Latin and digits,
//   and Harmattan for Arabic (a naskh, as Arial's Arabic is), the one bold
//   face whose title fits between the main menu's ornaments.
// Each family has a Latin face of its own on purpose: Qt caches a font with
// its fallbacks by the face it resolved to, so two families that shared the
// first face would share whichever Arabic face was asked for first.

#include <QLatin1StringView>
#include <QList>
#include <QStringList>

#include <utility>

class QFont;

namespace runtime {

// The families that the windows name and are substituted.
inline constexpr QLatin1StringView sansSerifFamily("MS Sans Serif");
inline constexpr QLatin1StringView tahomaFamily("Tahoma");
inline constexpr QLatin1StringView arialFamily("Arial");
QStringList designFontFamilies();

// The faces that draw a design family, Latin first, Arabic last (one face for
// both, or two); empty for a family that is not a design family.
QStringList facesFor(const QString &family);

// The windows' default font: the text boxes, lists, menus and message boxes.
QFont defaultFont();

// Installs the substitutions and the default font for the whole program. Call
// once at start, before any window is created.
void installFontSubstitutions();

// Draws each text in its font once, off the screen, so that a window showing
// them later finds done what the first text drawn in a font does: Qt's font
// database reads fontconfig's list of every installed font (tens of
// milliseconds with a few thousand fonts), each family's fallbacks are sorted
// for each script, and the faces are opened, the text shaped and its glyphs
// rendered into the caches. After installFontSubstitutions().
void prepareText(const QList<std::pair<QFont, QString>> &texts);

} // namespace runtime
