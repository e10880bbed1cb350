#pragma once

// Form2, the splash picture shown at start. After 1800 ms it unloads itself
// and shows the main menu; nothing shows it again.

#include <QPixmap>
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

    QPixmap m_picture;
    // The same picture in twice the pixels, for a screen scaled 2x or more.
    QPixmap m_sharpPicture;
    QTimer *m_Timer1;
};

} // namespace shell
