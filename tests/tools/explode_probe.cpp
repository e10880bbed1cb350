// Opens the main menu as the program does and prints, on one line, what its
// opening animation showed on this display: the window manager's frame, every
// client size the window was painted at while it grew, and the final client
// and outer sizes. For the tests of the animation on a real window manager.
//
//   explode_probe   ->  frame=1,22,1,5 painted=110x1,... client=282x197 outer=284x224 controls=shown

#include "runtime/application.h"
#include "runtime/fonts.h"
#include "runtime/forms.h"
#include "shell/main_menu.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QStringList>
#include <QWindow>

#include <cstdio>

namespace {

// The client sizes of the main menu's paints, in order, each once.
class PaintRecorder : public QObject
{
public:
    QStringList sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->objectName() == u"main" && watched->isWidgetType()) {
            const QSize size = static_cast<QWidget *>(watched)->size();
            const QString text = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            if (sizes.isEmpty() || sizes.constLast() != text)
                sizes.append(text);
        }
        return QObject::eventFilter(watched, event);
    }
};

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    runtime::installFontSubstitutions();
    PaintRecorder recorder;
    app.installEventFilter(&recorder);
    auto *menu = runtime::Forms::show<shell::MainMenu>();
    app.removeEventFilter(&recorder);
    if (!menu)
        return 1;
    const bool controlsShown = menu->findChild<QWidget *>(QStringLiteral("Command1"))->isVisible();
    const QSize client = menu->size();
    const QSize outer = menu->frameGeometry().size();
    // The frame as the window manager finally gives it, for comparing the
    // figures with the rule; a window manager that never frames gives none.
    const QDeadlineTimer framed(2000);
    while (menu->frameGeometry() == menu->geometry() && !framed.hasExpired())
        runtime::doEvents();
    const QRect f = menu->frameGeometry();
    const QRect g = menu->geometry();
    std::printf("frame=%d,%d,%d,%d painted=%s client=%s outer=%s controls=%s\n", g.left() - f.left(),
                g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom(),
                qPrintable(recorder.sizes.join(QLatin1Char(','))), qPrintable(sizeText(client)),
                qPrintable(sizeText(outer)), controlsShown ? "shown" : "hidden");
    std::fflush(stdout);
    runtime::endNow();
}
