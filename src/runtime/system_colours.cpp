// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/system_colours.h"

#include "runtime/palette_sharing_style.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include <optional>

namespace runtime {

namespace {

// Turns a system colour value into a palette role and then a colour, and builds and installs the
// palette behind it. systemColour() goes through systemColourRole(), which checks the upper bits
// and leaves the low byte to roleFor(). Colours are read from the application palette at each
// call, so the classic ones are returned only once installClassicPalette() has run.
constexpr quint32 SystemBit = 0x80000000;

std::optional<QPalette::ColorRole> roleFor(quint32 index)
{
    switch (index) {
    // The labels are cut to the low byte because the caller masks its value the same way:
    // ButtonFace, 0x8000000F, is matched as 0x0F.
    case SystemColour::WindowBackground & 0xFF:
        return QPalette::Base; // the ground of text boxes and lists
    case SystemColour::WindowText & 0xFF:
        return QPalette::Text;
    case SystemColour::Highlight & 0xFF:
        return QPalette::Highlight;
    case SystemColour::HighlightText & 0xFF:
        return QPalette::HighlightedText;
    case SystemColour::ButtonFace & 0xFF:
        return QPalette::Button;
    case SystemColour::ButtonText & 0xFF:
        return QPalette::ButtonText;
    default:
        return std::nullopt;
    }
}

// The widget classes for which a platform theme may give palettes of its own.
constexpr const char *themedClasses[] = {
    "QAbstractButton", "QToolButton", "QCheckBox", "QRadioButton", "QHeaderView", "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar", "QLabel", "QGroupBox", "QMenu", "QMenuBar", "QTextEdit", "QTextControl",
    "QLineEdit", "QComboBox", "QTipLabel",
};

void setColours(QPalette &palette, QPalette::ColorGroup group, const QColor &text, const QColor &ground)
{
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(group, role, text);
    palette.setColor(group, QPalette::Base, ground);
}

} // namespace

QPalette classicPalette()
{
    const QColor buttonFace(212, 208, 200);
    const QColor grey(128, 128, 128);
    // Light, dark and the other shades follow from the button face.
    QPalette palette(buttonFace, buttonFace);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        setColours(palette, group, Qt::black, Qt::white);
        palette.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
    }
    // Disabled text is grey on the button face, not black on white, so this group stays out of the
    // loop above.
    setColours(palette, QPalette::Disabled, grey, buttonFace);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, grey);
    // Without a group, setColor() sets the role for active, inactive and disabled alike.
    palette.setColor(QPalette::AlternateBase, QColor(240, 240, 240));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, grey);
    palette.setColor(QPalette::Link, QColor(0, 0, 255));
    palette.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    return palette;
}

void installClassicPalette()
{
    // Before the palette, which the new style would otherwise reset.
    QApplication::setStyle(paletteSharingStyle());
    const QPalette palette = classicPalette();
    QApplication::setPalette(palette);
    // A palette set for a class wins over the application-wide one, so the call above alone would
    // not reach classes the theme has set.
    for (const char *className : themedClasses)
        QApplication::setPalette(palette, className);
}

QColor systemColour(quint32 value)
{
    const QPalette::ColorRole role = systemColourRole(value);
    // The active group is read whatever state a window is in, so the colour does not change with
    // focus.
    return role == QPalette::NoRole ? QColor() : QGuiApplication::palette().color(QPalette::Active, role);
}

QPalette::ColorRole systemColourRole(quint32 value)
{
    // The top bit and an index in the low byte; any other bit names nothing.
    if ((value & 0xFFFFFF00) != SystemBit)
        return QPalette::NoRole;
    // 0x80000005 leaves 5 and gives Base; 0x80000001 passes the check above but has no role.
    return roleFor(value & 0xFF).value_or(QPalette::NoRole);
}

} // namespace runtime
