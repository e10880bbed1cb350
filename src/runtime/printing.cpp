#include "runtime/printing.h"

#include "runtime/runtime_error.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <cups/cups.h>

#include <algorithm>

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

} // namespace

void printWindow(QWidget *clientArea)
{
    const Cups *printing = cups();
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (!printing || defaultPrinter.isNull() || !acceptsJobs(*printing, defaultPrinter.printerName()))
        raise(ErrorCode::PrinterError);

    const QPixmap image = clientArea->grab();
    if (image.isNull())
        raise(ErrorCode::PrinterError);

    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&printer))
        raise(ErrorCode::PrinterError);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(placement(image.deviceIndependentSize() / ScreenDotsPerInch, printer), image, image.rect());
    if (!painter.end() || printer.printerState() == QPrinter::Error || !handedOver(*printing))
        raise(ErrorCode::PrinterError);
}

} // namespace runtime
