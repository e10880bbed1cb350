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

// The client sizes the growth rule gives, step by step, for a window with
// this frame: the designed outer size w x h (counted with the frame known
// before the window is shown, the same where the window manager tells it);
// a start at the minimum size, which the frame known then sets apart; each step adds 0.08 w to the width and
// 0.08 h + 125 twips to the height of the outer size before it, taken to
// whole pixels, until the height reaches h.
inline QList<QSize> clientSizes(const QMargins &frame, const QMargins &frameBeforeShow)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const double w = (DesignedClientWidth + frameBeforeShow.left() + frameBeforeShow.right()) * TwipsPerPixel;
    const double h = (DesignedClientHeight + frameBeforeShow.top() + frameBeforeShow.bottom()) * TwipsPerPixel;
    QSize client(std::max(1, MinimumOuterWidth - frameBeforeShow.left() - frameBeforeShow.right()),
                 std::max(1, MinimumOuterHeight - frameBeforeShow.top() - frameBeforeShow.bottom()));
    QList<QSize> steps{client};
    while ((client.height() + frameHeight) * TwipsPerPixel < h) {
        const double outerWidth = w * 0.08 + (client.width() + frameWidth) * TwipsPerPixel;
        const double outerHeight = h * 0.08 + (client.height() + frameHeight) * TwipsPerPixel + 125;
        client = QSize(std::max(1, std::max(MinimumOuterWidth, wholePixels(outerWidth)) - frameWidth),
                       std::max(1, std::max(MinimumOuterHeight, wholePixels(outerHeight)) - frameHeight));
        steps.append(client);
    }
    return steps;
}

inline QList<QSize> clientSizes(const QMargins &frame)
{
    return clientSizes(frame, frame);
}

} // namespace growthrule
