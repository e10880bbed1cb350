// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/splash_window.h"

#include "shell/main_menu.h"
#include "shell/shell_accessibility.h"

#include "runtime/forms.h"
#include "runtime/images.h"
#include "runtime/units.h"
#include "runtime/window_centring.h"

#include "resources/splash_pixels.h"

#include <QPainter>
#include <QTimer>

namespace shell {

namespace {
constexpr int WidthTwips = 7155;
constexpr int HeightTwips = 5295;
} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(runtime::twipsToPixels(WidthTwips), runtime::twipsToPixels(HeightTwips));
    runtime::centreOnScreen(*this, runtime::ScreenArea::Whole);
    loadPictureForScreen();
    describeSplashForScreenReaders(*this);

    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(HandOverDelayMs);
    // A coarse timer may fire up to 5% off, about 90 ms either way.
    m_Timer1->setTimerType(Qt::PreciseTimer);
    m_Timer1->setSingleShot(true);
    connect(m_Timer1, &QTimer::timeout, this, &SplashWindow::handOver);
    m_Timer1->start();
}

// Loaded before the first paint, so that the splash's first paint is the
// picture; again only if the window has moved to a screen of another scale.
void SplashWindow::loadPictureForScreen()
{
    const qreal ratio = devicePixelRatioF() > 1.0 ? 2.0 : 1.0;
    if (!m_picture.isNull() && m_picture.devicePixelRatio() == ratio)
        return;
    if (ratio > 1.0) {
        m_picture = runtime::readPpmResource(QStringLiteral(":/splash@2x.ppm"));
    } else {
        const resources::PixelData pixels = resources::splashPixels();
        m_picture = runtime::wrapRgb32Picture(pixels.bytes, pixels.size);
    }
    m_picture.setDevicePixelRatio(ratio);
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    loadPictureForScreen();
    QPainter painter(this);
    // Drawn at the picture's own size in device-independent pixels; on a
    // scaled screen the sharp one fills the extra pixels.
    if (m_picture.devicePixelRatio() > 1.0)
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, m_picture);
    QTimer::singleShot(0, this, &SplashWindow::afterPaint);
}

void SplashWindow::afterPaint()
{
    if (m_picture.devicePixelRatio() == 1.0)
        resources::releaseSplashPixels();
    // Reading the icons sets up Qt's image reader, which opens every image
    // plugin's file: after the first paint, which it would delay.
    if (!m_iconSet) {
        m_iconSet = true;
        setWindowIcon(
            runtime::sharedIcon({QStringLiteral(":/icons/splash-32.png"), QStringLiteral(":/icons/splash-16.png")}));
    }
}

// The splash goes first, so for a moment no window is on the screen; the end
// rule waits for this handler to return, and by then the main menu is loaded.
void SplashWindow::handOver()
{
    m_Timer1->stop();
    runtime::Forms::unload(this);
    // The window is deleted only after the main menu is built; its picture
    // need not be held that long.
    m_picture = QImage();
    runtime::Forms::show<MainMenu>();
}

} // namespace shell
