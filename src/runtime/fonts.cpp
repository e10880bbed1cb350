// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/fonts.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

namespace runtime {

QStringList designFontFamilies()
{
    return {sansSerifFamily, tahomaFamily, arialFamily};
}

QStringList facesFor(const QString &family)
{
    if (family == arialFamily)
        return {QStringLiteral("Liberation Sans"), QStringLiteral("Harmattan")};
    if (designFontFamilies().contains(family))
        return {QStringLiteral("DejaVu Sans Condensed")};
    return {};
}

QFont defaultFont()
{
    QFont font(sansSerifFamily);
    font.setPointSizeF(8.25);
    return font;
}

void installFontSubstitutions()
{
    for (const QString &family : designFontFamilies())
        QFont::insertSubstitutions(family, facesFor(family));
    // Widgets without a font of their own would otherwise take the desktop's
    // font, and its Arabic from fontconfig's fallback.
    QApplication::setFont(defaultFont());
}

void prepareText(const QList<std::pair<QFont, QString>> &texts)
{
    // In the format of the windows' backing stores, whose glyph caches are
    // the ones filled; the glyphs are rendered whether or not they land on it.
    QImage scratch(64, 64, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (const auto &[font, text] : texts) {
        painter.setFont(font);
        painter.drawText(QPointF(0, painter.fontMetrics().ascent()), text);
    }
}

} // namespace runtime
