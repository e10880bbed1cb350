// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main menu's growth as the rule gives it, worked out apart from the
// program's code, for judging what a real window manager or compositor shows.

#include <QList>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace growthrule {

constexpr int TwipsPerPixel = 15;
// The main menu's designed client area, in pixels (4155 x 2640 twips).
constexpr int DesignedClientWidth = 277;
constexpr int DesignedClientHeight = 176;
// The smallest outer size a captioned window is given.
constexpr int MinimumOuterWidth = 112;
constexpr int MinimumOuterHeight = 27;
// The main menu's frame of design: 4 px at the sides and the bottom, 30 px title bar.
inline const QMargins DesignFrame(4, 30, 4, 4);

// A size as the probes write it, "WxH", and back; an empty size if it is not one.
inline QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

inline QSize parseSize(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

inline int wholePixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

// The client sizes the growth rule gives, step by step, on any desktop: the
// outer size counts the design's frame, so the designed outer size w x h is
// the designed client area grown by it; the first size is the minimum outer
// size; each step adds 0.08 w to the width and 0.08 h + 125 twips to the
// height of the outer size asked for before it, taken to whole pixels, until
// the height reaches h. The client is the outer size less the design's frame
// (at least one pixel).
inline QList<QSize> clientSizes()
{
    const QSize designedOuter = QSize(DesignedClientWidth, DesignedClientHeight).grownBy(DesignFrame);
    const double w = designedOuter.width() * TwipsPerPixel;
    const double h = designedOuter.height() * TwipsPerPixel;
    const auto client = [](const QSize &outer) {
        const QSize inner = outer.shrunkBy(DesignFrame);
        return QSize(std::max(1, inner.width()), std::max(1, inner.height()));
    };
    QSize outer(MinimumOuterWidth, MinimumOuterHeight);
    QList<QSize> steps{client(outer)};
    while (outer.height() * TwipsPerPixel < h) {
        outer = QSize(std::max(MinimumOuterWidth, wholePixels(w * 0.08 + outer.width() * TwipsPerPixel)),
                      std::max(MinimumOuterHeight, wholePixels(h * 0.08 + outer.height() * TwipsPerPixel + 125)));
        steps.append(client(outer));
    }
    return steps;
}

} // namespace growthrule
