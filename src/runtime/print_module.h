// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printing module: Qt Print Support and CUPS, built as a library of its
// own that the program opens at its first print (runtime/printing.cpp), so
// that neither they nor the libraries they need load at every start.

class QImage;

// The one entry point, looked up by this name.
#define TARAKUMI_PRINT_ENTRY "tarakumi_print_image"

// Prints the image at its real size (96 pixels to the inch) on one page of
// the default printer, centred at the top of the printable area and scaled
// down only if it does not fit. Waits on the print server for as long as it
// takes. True when the printer took the job. Any thread, one call at a time.
extern "C" bool tarakumi_print_image(const QImage &image);
using PrintEntry = bool (*)(const QImage &);
