#include "runtime/printing.h"

#include "runtime/runtime_error.h"

#include <QCoreApplication>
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

// Qt does not tell whether a queue takes jobs, and it drops the answer of the
// hand-over to CUPS, so both are asked of CUPS itself.
bool acceptsJobs(const QString &printerName)
{
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "true") == 0;
    cupsFreeDests(1, dest);
    return accepts;
}

bool handedOver()
{
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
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
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull() || !acceptsJobs(defaultPrinter.printerName()))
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
    if (!painter.end() || printer.printerState() == QPrinter::Error || !handedOver())
        raise(ErrorCode::PrinterError);
}

} // namespace runtime
