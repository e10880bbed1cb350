#pragma once

// Printing a window: the image of its client area, every visible control as it
// is shown now, on one page of the default printer.

class QWidget;

namespace runtime {

// Prints the widget's image at its real size (96 pixels to the inch), centred
// at the top of the printable area and scaled down only if it does not fit.
// No default printer, a printer that refuses the job, or a job that cannot be
// started or handed over raises RuntimeError(PrinterError). Nothing is shown.
void printWindow(QWidget *clientArea);

} // namespace runtime
