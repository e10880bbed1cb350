// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the main menu as the program does, on X11, and prints on one line
// what its opening animation showed: the window manager's frame, every client
// size the X server had given the window when it was painted while it grew
// (each once, in order), the final client and outer sizes, and how long the
// main menu's show took (for the record, not judged). For the tests of the
// animation on a real window manager.
//
//   explode_probe   ->  frame=1,22,1,5 painted=110x1,132x26,... client=264x176 outer=266x203 controls=shown ms=62

#include "growth_rule.h"

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "shell/main_menu.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QStringList>

#include <xcb/xcb.h>

#include <cstdio>

using growthrule::sizeText;

namespace {

// At each paint of the main menu, the size the X server last said its window
// has (Qt takes a size asked for as the window's at once, the server does not).
class PaintRecorder : public QObject, public QAbstractNativeEventFilter
{
public:
    QStringList sizes;

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_CONFIGURE_NOTIFY) {
            const auto *notice = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
            m_serverSizes[notice->window] = QSize(notice->width, notice->height);
        }
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"main" && watched->isWidgetType()) {
            const auto id = static_cast<xcb_window_t>(static_cast<QWidget *>(watched)->winId());
            const QString text = sizeText(m_serverSizes.value(id));
            if (sizes.isEmpty() || sizes.constLast() != text)
                sizes.append(text);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<xcb_window_t, QSize> m_serverSizes;
};

} // namespace

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    runtime::installFontSubstitutions();
    PaintRecorder recorder;
    app.installEventFilter(&recorder);
    app.installNativeEventFilter(&recorder);
    QElapsedTimer clock;
    clock.start();
    auto *menu = runtime::Forms::show<shell::MainMenu>();
    const qint64 growthMs = clock.elapsed();
    app.removeEventFilter(&recorder);
    app.removeNativeEventFilter(&recorder);
    if (!menu)
        return 1;
    const bool controlsShown = menu->findChild<QWidget *>(QStringLiteral("Command1"))->isVisible();
    const QSize client = menu->size();
    const QSize outer = menu->frameGeometry().size();
    // The frame as the window manager finally gives it, for comparing the
    // figures with the rule; a window manager that never frames gives none.
    const QDeadlineTimer framed(300);
    while (menu->frameGeometry() == menu->geometry() && !framed.hasExpired())
        runtime::doEvents();
    const QRect f = menu->frameGeometry();
    const QRect g = menu->geometry();
    std::printf("frame=%d,%d,%d,%d painted=%s client=%s outer=%s controls=%s ms=%lld\n", g.left() - f.left(),
                g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom(),
                qPrintable(recorder.sizes.join(QLatin1Char(','))), qPrintable(sizeText(client)),
                qPrintable(sizeText(outer)), controlsShown ? "shown" : "hidden", static_cast<long long>(growthMs));
    std::fflush(stdout);
    runtime::endNow();
}
