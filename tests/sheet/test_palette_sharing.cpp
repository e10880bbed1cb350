// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style hands Qt's style one palette object for each set of
// colours, however many windows come and go: Qt's style caches its drawings
// under the palette object's key and Qt's pixmap cache keeps every key it
// was given, so a key for each new window would grow the cache for good.
// A recording style under the program's style sees the palettes it passes on.

#include "sheet_fixture.h"

#include "runtime/system_colours.h"
#include "sheet/sheet_profile.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <set>

using namespace sheettest;

namespace {

class PaletteRecordingStyle : public QProxyStyle
{
public:
    PaletteRecordingStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        record(option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        record(option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        record(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // The distinct palette objects drawn with so far.
    size_t palettesSeen() const { return m_keys.size(); }

private:
    void record(const QStyleOption *option) const
    {
        if (option)
            m_keys.insert(option->palette.cacheKey());
    }

    mutable std::set<qint64> m_keys;
};

} // namespace

class PaletteSharingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetsOpenedAgainBringNoNewPalettes();
};

void PaletteSharingTest::sheetsOpenedAgainBringNoNewPalettes()
{
    auto *programStyle = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY2(programStyle, "the program's style passes no drawing on to another style");
    auto *recording = new PaletteRecordingStyle;
    programStyle->setBaseStyle(recording);

    const auto openDrawAndClose = [](sheet::SheetKind kind) {
        const auto window = openSheet(kind);
        window->grab();
    };
    for (sheet::SheetKind kind : {sheet::SheetKind::FourPoint, sheet::SheetKind::FivePoint})
        openDrawAndClose(kind);
    const size_t firstOfEachKind = recording->palettesSeen();
    QVERIFY(firstOfEachKind > 0);

    constexpr int Rounds = 150;
    for (int round = 0; round < Rounds; ++round) {
        for (sheet::SheetKind kind : {sheet::SheetKind::FourPoint, sheet::SheetKind::FivePoint})
            openDrawAndClose(kind);
    }
    QCOMPARE(recording->palettesSeen(), firstOfEachKind);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's own set-up, as at its start.
    runtime::installClassicPalette();
    PaletteSharingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_palette_sharing.moc"
