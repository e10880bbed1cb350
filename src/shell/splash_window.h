// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Form2, the splash picture shown at start. After 1800 ms it unloads itself
// and shows the main menu; nothing shows it again.

#include <QImage>
#include <QWidget>

class QTimer;

namespace shell {

class SplashWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget *parent = nullptr);

    static constexpr int HandOverDelayMs = 1800;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void handOver();
    void loadPictureForScreen();
    void afterPaint();

    // Drawn as it is held: a QPixmap would be a second copy on raster
    // platforms. Only the variant for the screen's scale is loaded: the 1x
    // one, the program's own read-only pixels, or the one in twice the
    // pixels, decoded, on a screen scaled more than 1x.
    QImage m_picture;
    QTimer *m_Timer1;
    bool m_iconSet = false;
};

} // namespace shell
