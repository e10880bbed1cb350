// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <csignal>

namespace printtest {

namespace {

// Ties the print tests to a private CUPS queue whose name, PDF folder and server process id come
// from environment variables, and runs command-line tools to control it and to inspect its output.
// A test takes pdfFiles() before printing and passes that list to newPdfAfter or newPdfsAfter,
// which poll until pageCount can read the new files. Tool failures are reported as null, empty or
// -1 values, so callers have to check them.
constexpr int MinuteMs = 60000;

bool signalServer(int signal)
{
    bool known = false;
    const qint64 pid = qEnvironmentVariableIntValue("TARAKUMI_PRINT_SERVER_PID", &known);
    // The pid must be positive, because kill treats 0 and negative numbers as process groups and
    // would signal more than the server.
    return known && pid > 0 && ::kill(static_cast<pid_t>(pid), signal) == 0;
}

// The new files that are complete PDF files.
QStringList completePdfsAfter(const QStringList &before)
{
    QStringList added = pdfFiles();
    added.removeIf([&before](const QString &file) { return before.contains(file); });
    QStringList complete;
    for (const QString &file : std::as_const(added)) {
        const QString pdf = QDir(privatePdfDir()).filePath(file);
        if (pageCount(pdf) > 0)
            complete << pdf;
    }
    return complete;
}

// Whether every job of the private queue is done (printed, or given up).
bool queueHoldsNoJob()
{
    const QByteArray jobs = runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), privateQueue()});
    // A null result means lpstat failed, which must not pass for an empty queue.
    return !jobs.isNull() && jobs.trimmed().isEmpty();
}

// Under CI and under the test command a printing case must print: there it
// fails rather than skips.
bool printingRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true")
           || qEnvironmentVariable("TARAKUMI_REQUIRE_PRINTING") == QLatin1String("1");
}

// The sbin folders are tried as well, since an ordinary user's PATH often lacks them. Empty if the
// tool is in neither place.
QString tool(const QString &name)
{
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

QPageLayout defaultPageLayout()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return printer.isNull() ? QPageLayout() : QPrinter(printer).pageLayout();
}

} // namespace

QString privateQueue()
{
    return qEnvironmentVariable("TARAKUMI_PRINT_QUEUE");
}

QString privatePdfDir()
{
    return qEnvironmentVariable("TARAKUMI_PRINT_PDF_DIR");
}

// On false the caller must return at once: qFail and qSkip only record the result and do not leave
// the test function.
bool needPrivateCups()
{
    if (!privatePdfDir().isEmpty() && !qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        return true;
    const QString why = tool(QStringLiteral("cupsd")).isEmpty()
                            ? QStringLiteral("no cupsd on this machine")
                            : QStringLiteral("no private CUPS server: scripts/test.sh starts one (as root)");
    if (printingRequired())
        QTest::qFail(qPrintable(why + QStringLiteral(", and this run must print")), __FILE__, __LINE__);
    else
        QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
    return false;
}

// Null stands for failure: not started, not finished within a minute, crashed, or a nonzero exit
// code.
QByteArray runTool(const QString &name, const QStringList &arguments)
{
    QProcess process;
    process.start(tool(name), arguments);
    if (!process.waitForFinished(MinuteMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QByteArray();
    const QByteArray out = process.readAllStandardOutput();
    // Success without output becomes an empty but non-null array, so callers can tell it from
    // failure with isNull().
    return out.isNull() ? QByteArray("") : out;
}

bool holdQueue(const QString &stopTool)
{
    return !runTool(stopTool, {privateQueue()}).isNull();
}

bool releaseQueue(const QString &restartTool)
{
    // Waiting jobs are cancelled before the restart, or they would print into the next case. The
    // outcome of cancel is not checked.
    runTool(QStringLiteral("cancel"), {QStringLiteral("-a"), privateQueue()});
    return !runTool(restartTool, {privateQueue()}).isNull();
}

// A stopped process keeps its sockets open, so clients wait for an answer instead of being
// refused. thawServer must follow to let it run on.
bool freezeServer()
{
    return signalServer(SIGSTOP);
}

bool thawServer()
{
    return signalServer(SIGCONT);
}

QProcessEnvironment noPrinterEnvironment(const QString &emptyHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QDir(emptyHome).filePath(QStringLiteral("no-such-server.sock")));
    environment.insert(QStringLiteral("HOME"), emptyHome);
    // Both variables can name a default printer, so they are removed along with the server and the
    // home folder's settings.
    environment.remove(QStringLiteral("PRINTER"));
    environment.remove(QStringLiteral("LPDEST"));
    return environment;
}

// Runs this same test executable again with other arguments. A child still running after a minute
// is killed and gives null; its exit code is not looked at.
QByteArray runChild(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(MinuteMs)) {
        child.kill();
        child.waitForFinished();
        return QByteArray();
    }
    return child.readAllStandardOutput();
}

QStringList pdfFiles()
{
    return QDir(privatePdfDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
}

QString newPdfAfter(const QStringList &before)
{
    // The job passes through CUPS's filters and cups-pdf after the print
    // call; the file is complete once pdfinfo reads it.
    for (int waited = 0; waited < MinuteMs; waited += 100) {
        QStringList added = pdfFiles();
        added.removeIf([&before](const QString &file) { return before.contains(file); });
        // More than one new file gives up at once with an empty string, as a single print must
        // yield one.
        if (added.size() > 1)
            return QString();
        if (added.size() == 1) {
            const QString pdf = QDir(privatePdfDir()).filePath(added.first());
            if (pageCount(pdf) > 0)
                return pdf;
        }
        QTest::qWait(100);
    }
    return QString();
}

// The count only ends the first wait; the final listing may hold more, which is how a doubled
// print shows.
QStringList newPdfsAfter(const QStringList &before, int count)
{
    QStringList complete;
    for (int waited = 0; waited < MinuteMs && complete.size() < count; waited += 100) {
        QTest::qWait(100);
        complete = completePdfsAfter(before);
    }
    // A print handed over twice would be one more job of the queue's: once
    // the server holds none that is not done, each has written its file.
    if (!QTest::qWaitFor([] { return queueHoldsNoJob(); }, MinuteMs))
        qWarning("the private queue still holds a job after a minute");
    return completePdfsAfter(before);
}

// For "Pages:  2" the text after the six-character label gives 2. A file pdfinfo cannot read yet
// gives -1, so pollers test for more than 0.
int pageCount(const QString &pdf)
{
    const QByteArray info = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QByteArray &line : info.split('\n')) {
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

QImage renderPage(const QString &pdf, const QString &folder)
{
    // With -singlefile, pdftoppm writes exactly this base name plus .png, without a page number.
    // The 96 dpi match printableAreaPixels and paperPixels, so their rectangles fit the image.
    const QString base = folder + QStringLiteral("/page");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

QRect printableAreaPixels()
{
    return defaultPageLayout().paintRectPixels(96);
}

// At 96 dpi, Letter paper of 8.5 by 11 inches is 816 by 1056 pixels.
QRect paperPixels()
{
    return defaultPageLayout().fullRectPixels(96);
}

} // namespace printtest
