// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the tests that print: the private CUPS server that scripts/test.sh
// starts (scripts/lib/private-cups.sh), the PDF files its cups-pdf queue
// writes, the tools that read them, and child processes of the test binary
// that print with a chosen environment.

#include <QByteArray>
#include <QImage>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

namespace printtest {

// The private server's queue and the folder where its PDF files land; empty
// when no private server runs.
QString privateQueue();
QString privatePdfDir();

// True when the private server runs. Otherwise skips the test with the
// reason, or fails it where printing must be tested (CI=true, or
// TARAKUMI_REQUIRE_PRINTING=1 as the test command sets).
bool needPrivateCups();

// A CUPS or poppler tool's standard output, or a null array when it failed.
QByteArray runTool(const QString &name, const QStringList &arguments);

// Stops the private queue with a CUPS tool (cupsdisable: it keeps jobs
// without printing; cupsreject: it refuses them), and starts it again with
// the matching one, the jobs it kept cancelled. True when the tool ran.
bool holdQueue(const QString &stopTool);
bool releaseQueue(const QString &restartTool);

// The private server's process, stopped with SIGSTOP so that it answers
// nothing (it keeps its connections), and let go on with SIGCONT. False when
// no private server runs or the signal could not be sent.
bool freezeServer();
bool thawServer();

// An environment in which no printer can be found: a CUPS server socket
// that does not exist and a home without lpoptions.
QProcessEnvironment noPrinterEnvironment(const QString &emptyHome);

// Runs this test binary again with the arguments and gives what it wrote on
// standard output; an empty array when it did not end within a minute.
QByteArray runChild(const QStringList &arguments, const QProcessEnvironment &environment);

QStringList pdfFiles();

// Waits (at most a minute) for the one PDF file that is not in `before` to be
// complete; gives its path, or an empty string when none or more came.
QString newPdfAfter(const QStringList &before);

// Waits (at most a minute) for `count` complete PDF files that are not in
// `before`, then until the queue holds no job that is not done, so that a
// further one is there too; gives them all.
QStringList newPdfsAfter(const QStringList &before, int count);

int pageCount(const QString &pdf);

// The first page at 96 dots per inch, the screen's own scale.
QImage renderPage(const QString &pdf, const QString &folder);

// The default printer's printable area and paper at 96 dots per inch.
QRect printableAreaPixels();
QRect paperPixels();

} // namespace printtest
