// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/print_module.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>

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

// CUPS keeps the last error per thread; Qt's hand-over runs on this one.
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

extern "C" Q_DECL_EXPORT bool tarakumi_print_image(const QImage &image)
{
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (image.isNull() || defaultPrinter.isNull() || !acceptsJobs(defaultPrinter.printerName()))
        return false;
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(QCoreApplication::applicationName());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(placement(image.deviceIndependentSize() / ScreenDotsPerInch, printer), image, image.rect());
    return painter.end() && printer.printerState() != QPrinter::Error && handedOver();
}
