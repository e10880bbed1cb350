// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Printing a window: the image of its client area, every visible control as it
// is shown now, on one page of the default printer. The image is taken at
// once on the window's thread; finding the printer and handing the job over
// to it run on a worker thread of their own, so a print server that does not
// answer never holds up the window.

#include <chrono>
#include <functional>

class QWidget;

namespace runtime {

// Told on the window's thread when the hand-over of one print has ended:
// true when the printer took the job.
using PrintDone = std::function<void(bool handedOver)>;

// Takes the widget's image now and queues it for the default printer; returns
// at once. Prints are handed over one at a time, in the order asked, each at
// its real size (96 pixels to the inch), centred at the top of the printable
// area and scaled down only if it does not fit. No
// default printer, a printer that refuses the job, or a job that cannot be
// started or handed over ends that print with `false`. Nothing is shown.
void printWindow(QWidget *clientArea, PrintDone done = {});

// Waits at most `bound` for the queued prints to be handed over; true when
// none is left.
bool waitForPrints(std::chrono::milliseconds bound);

} // namespace runtime
