#include "runtime/system_colours.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace runtime {

namespace {

constexpr quint32 SystemBit = 0x80000000;

std::optional<QPalette::ColorRole> roleFor(quint32 index)
{
    switch (index) {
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

} // namespace

QColor systemColour(quint32 value)
{
    if ((value & SystemBit) == 0)
        return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF));
    const QPalette::ColorRole role = systemColourRole(value);
    return role == QPalette::NoRole ? QColor() : QGuiApplication::palette().color(QPalette::Active, role);
}

QPalette::ColorRole systemColourRole(quint32 value)
{
    // Only the low byte is the index; other bits in between name nothing.
    if ((value & SystemBit) == 0 || (value & 0x7FFFFF00) != 0)
        return QPalette::NoRole;
    return roleFor(value & 0xFF).value_or(QPalette::NoRole);
}

} // namespace runtime
