#include "runtime/printing.h"

#include "runtime/runtime_error.h"

#include <QCoreApplication>
#include <QImage>
#include <QLibrary>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <cups/cups.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace runtime {

namespace {

constexpr double ScreenDotsPerInch = 96.0;

// CUPS is opened at the first print, not linked: linked, it and the twenty
// libraries it needs would load at every start, for a command that most runs
// never use. Qt's own print support opens the same library, so the last
// error read here is that of Qt's hand-over.
struct Cups
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;

    bool isComplete() const { return getNamedDest && getOption && freeDests && lastError; }
};

template <class Function> void resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
}

const Cups *cups()
{
    static const Cups loaded = [] {
        Cups functions;
        QLibrary library(QStringLiteral("cups"), 2);
        resolve(library, "cupsGetNamedDest", functions.getNamedDest);
        resolve(library, "cupsGetOption", functions.getOption);
        resolve(library, "cupsFreeDests", functions.freeDests);
        resolve(library, "cupsLastError", functions.lastError);
        return functions; // the library stays loaded: QLibrary unloads only when asked
    }();
    return loaded.isComplete() ? &loaded : nullptr;
}

// Qt does not tell whether a queue takes jobs, and it drops the answer of the
// hand-over to CUPS, so both are asked of CUPS itself.
bool acceptsJobs(const Cups &cups, const QString &printerName)
{
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t *dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char *accepting = cups.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "true") == 0;
    cups.freeDests(1, dest);
    return accepts;
}

bool handedOver(const Cups &cups)
{
    return cups.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// Where the image goes on the page, in the painter's coordinates (the
// printable area, its top left corner at 0, 0).
QRectF placement(const QSizeF &imageInches, const QPrinter &printer)
{
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF real = imageInches * printer.resolution();
    const double scale = std::min({1.0, printable.width() / real.width(), printable.height() / real.height()});
    const QSizeF size = real * scale;
    return QRectF(QPointF((printable.width() - size.width()) / 2.0, 0.0), size);
}

// The prints waiting for the printer and the one worker thread that hands
// them over, in the order asked. The worker may be blocked on the print
// server when the program ends, so neither is ever destroyed.
class PrintQueue
{
public:
    // Made at the first print, on the window's thread.
    static PrintQueue &instance()
    {
        if (!s_queue)
            s_queue = new PrintQueue;
        return *s_queue;
    }

    static PrintQueue *existing() { return s_queue; }

    void add(QImage image, PrintDone done)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back({std::move(image), std::move(done)});
        }
        m_changed.notify_all();
    }

    bool waitUntilEmpty(std::chrono::milliseconds bound)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, bound, [this] { return m_waiting.empty() && !m_handingOver; });
    }

private:
    struct Print
    {
        QImage image;
        PrintDone done;
    };

    PrintQueue() { std::thread(&PrintQueue::handOverForEver, this).detach(); }

    void handOverForEver()
    {
        for (;;) {
            Print print = next();
            const bool handedOver = handOver(print.image);
            if (print.done)
                QMetaObject::invokeMethod(QCoreApplication::instance(),
                                          [done = std::move(print.done), handedOver] { done(handedOver); });
            {
                const std::lock_guard lock(m_mutex);
                m_handingOver = false;
            }
            m_changed.notify_all();
        }
    }

    Print next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_waiting.empty(); });
        Print print = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_handingOver = true;
        return print;
    }

    static bool handOver(const QImage &image)
    {
        try {
            printImage(image);
            return true;
        } catch (const RuntimeError &) {
            return false;
        }
    }

    static inline PrintQueue *s_queue = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Print> m_waiting;
    bool m_handingOver = false;
};

} // namespace

void printWindow(QWidget *clientArea, PrintDone done)
{
    QImage image = clientArea->grab().toImage();
    if (image.isNull()) {
        if (done)
            QMetaObject::invokeMethod(QCoreApplication::instance(), [done = std::move(done)] { done(false); },
                                      Qt::QueuedConnection);
        return;
    }
    PrintQueue::instance().add(std::move(image), std::move(done));
}

void printImage(const QImage &image)
{
    const Cups *printing = cups();
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!printing || defaultPrinter.isNull() || !acceptsJobs(*printing, defaultPrinter.printerName()))
        raise(ErrorCode::PrinterError);

    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&printer))
        raise(ErrorCode::PrinterError);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placement(image.deviceIndependentSize() / ScreenDotsPerInch, printer), image, image.rect());
    if (!painter.end() || printer.printerState() == QPrinter::Error || !handedOver(*printing))
        raise(ErrorCode::PrinterError);
}

bool waitForPrints(std::chrono::milliseconds bound)
{
    PrintQueue *queue = PrintQueue::existing();
    return !queue || queue->waitUntilEmpty(bound);
}

} // namespace runtime
