// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/palette_sharing_style.h"

#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>

#include <vector>

namespace runtime {

namespace {

class PaletteSharingStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const SharedPalette shared(*this, option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const SharedPalette shared(*this, option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        const SharedPalette shared(*this, option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

private:
    // For one drawing, the option carries the shared palette of its colours
    // (in its own colour group); afterwards its own again. The option is the
    // caller's, made for this drawing.
    class SharedPalette
    {
    public:
        SharedPalette(const PaletteSharingStyle &style, const QStyleOption *option)
            : m_option(const_cast<QStyleOption *>(option))
        {
            if (!m_option)
                return;
            m_own = m_option->palette;
            QPalette shared = style.sharedPalette(m_own);
            shared.setCurrentColorGroup(m_own.currentColorGroup());
            m_option->palette = shared;
        }

        ~SharedPalette()
        {
            if (m_option)
                m_option->palette = m_own;
        }

        SharedPalette(const SharedPalette &) = delete;
        SharedPalette &operator=(const SharedPalette &) = delete;

    private:
        QStyleOption *m_option;
        QPalette m_own;
    };

    const QPalette &sharedPalette(const QPalette &palette) const
    {
        for (const QPalette &known : m_palettes) {
            if (known == palette)
                return known;
        }
        // A program has a handful of colour sets; should something make
        // more, start again rather than grow.
        constexpr size_t MostKept = 64;
        if (m_palettes.size() == MostKept)
            m_palettes.clear();
        return m_palettes.emplace_back(palette);
    }

    // Drawing happens on the window's thread only.
    mutable std::vector<QPalette> m_palettes;
};

} // namespace

QStyle *paletteSharingStyle()
{
    return new PaletteSharingStyle;
}

} // namespace runtime
