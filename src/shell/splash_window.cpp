#include "shell/splash_window.h"

#include "shell/main_menu.h"
#include "shell/shell_accessibility.h"
#include "shell/window_setup.h"

#include "runtime/forms.h"
#include "runtime/units.h"

#include <QIcon>
#include <QPainter>
#include <QTimer>

namespace shell {

namespace {
constexpr int WidthTwips = 7155;
constexpr int HeightTwips = 5295;
} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_picture(QStringLiteral(":/splash.jpg"))
    , m_sharpPicture(QStringLiteral(":/splash@2x.jpg"))
    , m_Timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowIcon(iconFromImages({QStringLiteral(":/icons/splash-32.png"), QStringLiteral(":/icons/splash-16.png")}));
    setFixedSize(runtime::twipsToPixels(WidthTwips), runtime::twipsToPixels(HeightTwips));
    m_sharpPicture.setDevicePixelRatio(2.0);
    centreOnScreen(*this);
    describeSplashForScreenReaders(*this);

    m_Timer1->setObjectName(QStringLiteral("Timer1"));
    m_Timer1->setInterval(HandOverDelayMs);
    m_Timer1->setSingleShot(true);
    connect(m_Timer1, &QTimer::timeout, this, &SplashWindow::handOver);
    m_Timer1->start();
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Both are drawn at the picture's own size in device-independent pixels;
    // on a scaled screen the sharp one fills the extra pixels.
    if (devicePixelRatioF() > 1.0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(0, 0, m_sharpPicture);
    } else {
        painter.drawPixmap(0, 0, m_picture);
    }
}

// The splash goes first, so for a moment no window is on the screen; the end
// rule waits for this handler to return, and by then the main menu is loaded.
void SplashWindow::handOver()
{
    m_Timer1->stop();
    runtime::Forms::unload(this);
    runtime::Forms::show<MainMenu>();
}

} // namespace shell
