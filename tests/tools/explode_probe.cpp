// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the main menu as the program does, on X11 or Wayland, and prints on
// one line what its opening animation showed: every client size the window
// had when it was painted while it grew (on X11 the size the X server had
// given it, in the widget's pixels), each once, in order, with how long it stood on the screen (X11:
// ms from that paint to the next size asked for) or for how many frames the
// compositor showed it (Wayland: frame callbacks before the next size), the
// screen's refresh rate, the final client and outer sizes, whether both
// buttons lie inside the window, whether the window lies wholly on the
// screen (unknown on Wayland, where a client does not know where it stands),
// and how long the main menu's show took (for the record, not judged).
//
//   explode_probe [--minimize-at N | --maximize-at N]
//     -> pace=ms refresh=60 painted=104x1:17,...,288x193 client=288x193 outer=296x222
//        buttons=inside onscreen=yes controls=shown ms=190
//
// --minimize-at N and --maximize-at N do so as the N-th size is painted, as a
// user would, then restore the window once the show has returned.

#include "growth_rule.h"

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "shell/main_menu.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using growthrule::sizeText;

namespace {

bool onX11()
{
    return QGuiApplication::platformName() == u"xcb";
}

struct PaintedSize
{
    QSize size;
    qint64 firstPaintMs = 0;
    qint64 leftMs = -1;
    int framesShown = 0;
};

// The main menu's paints while its buttons are hidden, and what stood
// between each size and the next.
class PaintRecorder : public QObject, public QAbstractNativeEventFilter
{
public:
    QList<PaintedSize> sizes;
    std::function<void(int count)> onNewSize;

    PaintRecorder() { m_clock.start(); }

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
        if (watched->isWidgetType() && watched->objectName() == u"main")
            watchMenu(static_cast<QWidget *>(watched), event);
        else if (event->type() == QEvent::UpdateRequest && watched->isWindowType() && !sizes.isEmpty()
                 && sizes.constLast().leftMs < 0 && watched->objectName().startsWith(u"main"))
            ++sizes.last().framesShown;
        return QObject::eventFilter(watched, event);
    }

private:
    void watchMenu(QWidget *menu, QEvent *event)
    {
        const auto *button = menu->findChild<QWidget *>(QStringLiteral("Command1"));
        if (!button || button->isVisible())
            return;
        if (event->type() == QEvent::Resize && !sizes.isEmpty() && sizes.constLast().leftMs < 0
            && static_cast<QResizeEvent *>(event)->size() != sizes.constLast().size)
            sizes.last().leftMs = m_clock.elapsed();
        if (event->type() != QEvent::Paint)
            return;
        const QSize size = onX11() ? serverSize(*menu) : menu->size();
        if (!sizes.isEmpty() && sizes.constLast().size == size)
            return;
        if (!sizes.isEmpty() && sizes.constLast().leftMs < 0)
            sizes.last().leftMs = m_clock.elapsed();
        sizes.append({size, m_clock.elapsed()});
        if (onNewSize)
            onNewSize(static_cast<int>(sizes.size()));
    }

    // In the widget's own pixels, as the sizes are asked for.
    QSize serverSize(const QWidget &menu) const
    {
        const QSize device = m_serverSizes.value(static_cast<xcb_window_t>(menu.winId()));
        const qreal ratio = menu.devicePixelRatioF();
        return {qRound(device.width() / ratio), qRound(device.height() / ratio)};
    }

    QElapsedTimer m_clock;
    QHash<xcb_window_t, QSize> m_serverSizes;
};

QString paintedText(const QList<PaintedSize> &sizes)
{
    QStringList parts;
    for (const PaintedSize &painted : sizes) {
        QString part = sizeText(painted.size);
        if (painted.leftMs >= 0)
            part += QLatin1Char(':')
                    + QString::number(onX11() ? painted.leftMs - painted.firstPaintMs : painted.framesShown);
        parts.append(part);
    }
    return parts.join(QLatin1Char(','));
}

bool buttonsInside(const QWidget &menu)
{
    for (const char *name : {"Command1", "Command2"}) {
        const auto *button = menu.findChild<QWidget *>(QLatin1String(name));
        if (!button || !button->isVisible())
            return false;
        const QRect inMenu(button->mapTo(&menu, QPoint()), button->size());
        if (!menu.rect().contains(inMenu))
            return false;
    }
    return true;
}

// A rectangle as weston's scene graph writes it: "(x, y) -> (x2, y2)".
QRect sceneRect(const QString &line)
{
    static const QRegularExpression corners(QStringLiteral("\\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
    const QRegularExpressionMatch match = corners.match(line);
    if (!match.hasMatch())
        return {};
    return QRect(QPoint(match.captured(1).toInt(), match.captured(2).toInt()),
                 QPoint(match.captured(3).toInt() - 1, match.captured(4).toInt() - 1));
}

// Where weston shows this process's toplevel window against its output,
// from the compositor's own scene graph (weston started with --debug).
const char *onWestonOutput()
{
    QProcess look;
    look.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
    if (!look.waitForFinished(5000))
        return "unknown";
    const QStringList lines = QString::fromUtf8(look.readAllStandardOutput()).split(QLatin1Char('\n'));
    const QString pid = QStringLiteral("PID %1,").arg(QCoreApplication::applicationPid());
    QRect output;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (output.isNull() && lines[i].startsWith(u"Output "))
            output = sceneRect(lines[i + 1]);
        if (lines[i].contains(u"role xdg_toplevel") && lines[i].contains(pid))
            return output.contains(sceneRect(lines[i + 1])) ? "yes" : "no";
    }
    return "unknown";
}

const char *onScreenText(const QWidget &menu)
{
    if (!onX11())
        return qEnvironmentVariableIsSet("EXPLODE_PROBE_WESTON") ? onWestonOutput() : "unknown";
    return menu.screen()->geometry().contains(menu.frameGeometry()) ? "yes" : "no";
}

// Until the window stands restored at one size and place, frame included,
// or a bound: on a loaded machine the window manager's frame for the
// restored window may come some frames after the size.
void restore(QWidget &menu)
{
    menu.showNormal();
    const QDeadlineTimer bound(5000);
    QRect last;
    int steady = 0;
    while (!bound.hasExpired() && steady < 10) {
        runtime::doEvents();
        const bool exposed = menu.windowHandle() && menu.windowHandle()->isExposed();
        const QRect frame = menu.frameGeometry();
        steady = exposed && frame == last && !(menu.windowState() & Qt::WindowMinimized) ? steady + 1 : 0;
        last = frame;
        QDeadlineTimer pause(20);
        while (!pause.hasExpired())
            runtime::doEvents();
    }
}

} // namespace

int main(int argc, char **argv)
{
    int interruptAt = 0;
    Qt::WindowState interruption = Qt::WindowNoState;
    if (argc == 3 && (std::strcmp(argv[1], "--minimize-at") == 0 || std::strcmp(argv[1], "--maximize-at") == 0)) {
        interruptAt = std::atoi(argv[2]);
        interruption = std::strcmp(argv[1], "--minimize-at") == 0 ? Qt::WindowMinimized : Qt::WindowMaximized;
        argc = 1;
    }
    runtime::Application app(argc, argv);
    runtime::installFontSubstitutions();
    PaintRecorder recorder;
    recorder.onNewSize = [&](int count) {
        if (count != interruptAt)
            return;
        // In the next event pump, as a click on the title bar would come.
        QTimer::singleShot(0, [interruption] {
            if (auto *menu = runtime::Forms::find<shell::MainMenu>())
                interruption == Qt::WindowMinimized ? menu->showMinimized() : menu->showMaximized();
        });
    };
    app.installEventFilter(&recorder);
    if (onX11())
        app.installNativeEventFilter(&recorder);
    QElapsedTimer clock;
    clock.start();
    auto *menu = runtime::Forms::show<shell::MainMenu>();
    const qint64 growthMs = clock.elapsed();
    app.removeEventFilter(&recorder);
    app.removeNativeEventFilter(&recorder);
    if (!menu)
        return 1;
    if (interruptAt > 0 || menu->windowState() != Qt::WindowNoState)
        restore(*menu);
    // A desktop's late answer (a configure with an older size) would come
    // meanwhile.
    const QDeadlineTimer settled(500);
    while (!settled.hasExpired())
        runtime::doEvents();
    const bool controlsShown = menu->findChild<QWidget *>(QStringLiteral("Command1"))->isVisible();
    // The outer size as the window manager finally frames the window; one
    // that never frames gives none.
    const QDeadlineTimer framed(300);
    while (onX11() && menu->frameGeometry() == menu->geometry() && !framed.hasExpired())
        runtime::doEvents();
    // A window manager on a loaded machine can take well over the half second
    // above to put a window restored from maximized back where it stood: wait
    // for it, within a bound, before judging where the window ends.
    const QDeadlineTimer placed(interruptAt > 0 ? 5000 : 0);
    while (onX11() && std::strcmp(onScreenText(*menu), "yes") != 0 && !placed.hasExpired())
        runtime::doEvents();
    if (std::strcmp(onScreenText(*menu), "yes") != 0 && onX11()) {
        const QRect f = menu->frameGeometry(), g = menu->geometry();
        std::fprintf(stderr, "explode_probe: off the screen: frame %d,%d %dx%d, client %d,%d %dx%d, state %d\n",
                     f.x(), f.y(), f.width(), f.height(), g.x(), g.y(), g.width(), g.height(),
                     static_cast<int>(menu->windowState()));
    }
    std::printf("pace=%s refresh=%.0f painted=%s client=%s outer=%s buttons=%s onscreen=%s controls=%s ms=%lld\n",
                onX11() ? "ms" : "frames", menu->screen()->refreshRate(), qPrintable(paintedText(recorder.sizes)),
                qPrintable(sizeText(menu->size())), qPrintable(sizeText(menu->frameGeometry().size())),
                buttonsInside(*menu) ? "inside" : "outside", onScreenText(*menu), controlsShown ? "shown" : "hidden",
                static_cast<long long>(growthMs));
    std::fflush(stdout);
    runtime::endNow();
}
