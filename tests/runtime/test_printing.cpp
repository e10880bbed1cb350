// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a window on the default printer through CUPS. Each print runs in a
// child process of this binary, so a hanging call cannot hang the suite and
// each child reaches the CUPS server its environment names. A child may stop
// the private server (SIGSTOP) to print to a server that does not answer. The printed page
// is checked as the PDF file that the private server's cups-pdf queue writes
// (scripts/lib/private-cups.sh; scripts/test.sh starts the server).

#include "runtime/application.h"
#include "runtime/printing.h"
#include "runtime/runtime_error.h"

#include "private_printer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

const QColor Ground(0xC0, 0xC0, 0xC0);
const QColor Block(Qt::red);

// The window printed: a grey ground of the given size with a red block.
struct Design
{
    QSize size;
    QRect block;
};

Design designFor(const QByteArray &name)
{
    if (name == "wide")
        return {QSize(2400, 120), QRect(0, 0, 2400, 120)};
    return {QSize(300, 200), QRect(100, 50, 100, 50)};
}

// The grey window with its red block, shown.
class PrintedWindow : public QWidget
{
public:
    explicit PrintedWindow(const Design &design)
    {
        setFixedSize(design.size);
        setAutoFillBackground(true);
        setPalette(QPalette(Ground));
        auto *block = new QWidget(this);
        block->setGeometry(design.block);
        block->setAutoFillBackground(true);
        block->setPalette(QPalette(Block));
        show();
    }
};

void sayHandOver(bool handedOver)
{
    std::puts(handedOver ? "handed over" : "printer error");
    std::fflush(stdout);
}

void sayMessageBoxes()
{
    int boxes = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        boxes += qobject_cast<QMessageBox *>(widget) != nullptr;
    std::printf("message boxes %d\n", boxes);
}

int printInChild(const QByteArray &designName, int argc, char **argv)
{
    runtime::Application app(argc, argv);
    PrintedWindow window(designFor(designName));
    runtime::printWindow(&window, [](bool handedOver) {
        sayHandOver(handedOver);
        QCoreApplication::quit();
    });
    std::puts("returned");
    app.exec();
    sayMessageBoxes();
    return 0;
}

// Prints twice while the private server is stopped, the second while the
// first is being handed over, and runs a 100 ms timer meanwhile. Then, by
// `then`: "thaw" lets the server go on and waits for both hand-overs; "end"
// ends the program by its end rule, "exit" at once, the server still stopped.
int printToFrozenServerInChild(const QByteArray &then, int argc, char **argv)
{
    runtime::Application app(argc, argv);
    PrintedWindow window(designFor("small"));
    if (!printtest::freezeServer())
        return 3;
    int handOvers = 0;
    const auto done = [&handOvers](bool handedOver) {
        sayHandOver(handedOver);
        if (++handOvers == 2)
            QCoreApplication::quit();
    };
    QElapsedTimer clock;
    clock.start();
    runtime::printWindow(&window, done);
    runtime::printWindow(&window, done);
    std::puts("both prints returned");
    QTimer::singleShot(100, &window, [&] {
        // Generous: it fires after 100 ms on an idle machine, and never while
        // the window's thread waits on the server.
        std::printf("timer fired %s, %d hand-overs ended\n", clock.elapsed() < 10000 ? "in time" : "late",
                    handOvers);
        std::fflush(stdout);
        if (then == "thaw")
            printtest::thawServer();
        else if (then == "end")
            QCoreApplication::quit();
        else
            runtime::endNow();
    });
    app.exec();
    sayMessageBoxes();
    return 0;
}

// What a child that printed said; empty when it did not finish in time.
QByteArray printThroughChild(const QByteArray &design, const QProcessEnvironment &environment)
{
    return printtest::runChild({QStringLiteral("--print"), QString::fromLatin1(design)}, environment);
}

QByteArray printThroughChild(const QByteArray &design)
{
    return printThroughChild(design, QProcessEnvironment::systemEnvironment());
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isPaper(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

bool isGround(QRgb pixel)
{
    return qAbs(qRed(pixel) - Ground.red()) < 16 && qAbs(qGreen(pixel) - Ground.green()) < 16
           && qAbs(qBlue(pixel) - Ground.blue()) < 16;
}

// The red run on one row of the page: its first column and its length.
QPair<int, int> redRun(const QImage &page, int y)
{
    int first = -1;
    int length = 0;
    for (int x = 0; x < page.width(); ++x) {
        if (isRed(page.pixel(x, y))) {
            if (first < 0)
                first = x;
            ++length;
        }
    }
    return {first, length};
}

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT

private slots:
    void noPrinterHandsNothingOver();

    void printsOnePageOfTheDefaultPrinter_data();
    void printsOnePageOfTheDefaultPrinter();

    void queueThatCannotPrintNow_data();
    void queueThatCannotPrintNow();

    void serverThatDoesNotAnswer_data();
    void serverThatDoesNotAnswer();
};

void TestPrinting::noPrinterHandsNothingOver()
{
    QTemporaryDir home;
    QCOMPARE(printThroughChild("small", printtest::noPrinterEnvironment(home.path())),
             QByteArray("returned\nprinter error\nmessage boxes 0\n"));
}

void TestPrinting::printsOnePageOfTheDefaultPrinter_data()
{
    QTest::addColumn<QByteArray>("design");
    QTest::newRow("at its real size, centred at the top") << QByteArray("small");
    QTest::newRow("too wide: scaled down to the printable width") << QByteArray("wide");
}

void TestPrinting::printsOnePageOfTheDefaultPrinter()
{
    QFETCH(QByteArray, design);
    if (!printtest::needPrivateCups())
        return;
    const QStringList before = printtest::pdfFiles();

    QCOMPARE(printThroughChild(design), QByteArray("returned\nhanded over\nmessage boxes 0\n"));

    const QString pdf = printtest::newPdfAfter(before);
    QVERIFY(!pdf.isEmpty());
    QCOMPARE(printtest::pageCount(pdf), 1);

    QTemporaryDir work;
    const QImage page = printtest::renderPage(pdf, work.path());
    QVERIFY(!page.isNull());
    const QRect printable = printtest::printableAreaPixels();
    QVERIFY(!printable.isEmpty());
    QVERIFY(qAbs(page.width() - printtest::paperPixels().width()) <= 2);

    const Design shown = designFor(design);
    if (design == "small") {
        // 96 pixels to the inch and printed at 96 dots per inch: pixel for pixel.
        const int left = printable.left() + (printable.width() - shown.size.width()) / 2;
        const int blockMiddle = printable.top() + shown.block.center().y();
        const auto [first, length] = redRun(page, blockMiddle);
        QVERIFY2(qAbs(first - (left + shown.block.left())) <= 2, qPrintable(QString::number(first)));
        QVERIFY2(qAbs(length - shown.block.width()) <= 2, qPrintable(QString::number(length)));
        const int groundRow = printable.top() + 25;
        QVERIFY(isGround(page.pixel(left + 3, groundRow)));
        QVERIFY(isGround(page.pixel(left + shown.size.width() - 4, groundRow)));
        QVERIFY(isPaper(page.pixel(left - 4, groundRow)));
        QVERIFY(isPaper(page.pixel(left + shown.size.width() + 3, groundRow)));
        QVERIFY(isGround(page.pixel(left + 3, printable.top() + 2)));
        QVERIFY(isPaper(page.pixel(left + 3, printable.top() + shown.size.height() + 3)));
    } else {
        const double scale = double(printable.width()) / shown.size.width();
        const auto [first, length] = redRun(page, printable.top() + int(shown.size.height() * scale / 2));
        QVERIFY2(qAbs(first - printable.left()) <= 2, qPrintable(QString::number(first)));
        QVERIFY2(qAbs(length - printable.width()) <= 3, qPrintable(QString::number(length)));
        QCOMPARE(redRun(page, printable.top() + int(shown.size.height() * scale) + 10).second, 0);
    }
}

void TestPrinting::queueThatCannotPrintNow_data()
{
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("restart");
    QTest::addColumn<QByteArray>("said");

    // A stopped queue still takes the job and keeps it until it is started.
    QTest::newRow("stopped queue: the job waits")
        << QStringLiteral("cupsdisable") << QStringLiteral("cupsenable")
        << QByteArray("returned\nhanded over\nmessage boxes 0\n");
    QTest::newRow("queue rejecting jobs: printer error")
        << QStringLiteral("cupsreject") << QStringLiteral("cupsaccept")
        << QByteArray("returned\nprinter error\nmessage boxes 0\n");
}

void TestPrinting::queueThatCannotPrintNow()
{
    QFETCH(QString, stop);
    QFETCH(QString, restart);
    QFETCH(QByteArray, said);
    if (!printtest::needPrivateCups())
        return;
    QVERIFY(!printtest::privateQueue().isEmpty());
    QVERIFY(printtest::holdQueue(stop));

    const QByteArray result = printThroughChild("small");

    QVERIFY(printtest::releaseQueue(restart));
    QCOMPARE(result, said);
}

void TestPrinting::serverThatDoesNotAnswer_data()
{
    QTest::addColumn<QByteArray>("then");
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<int>("pages");

    const QByteArray meanwhile = "both prints returned\ntimer fired in time, 0 hand-overs ended\n";
    QTest::newRow("the server answers again: both pages, once each")
        << QByteArray("thaw") << meanwhile + "handed over\nhanded over\nmessage boxes 0\n" << 2;
    QTest::newRow("the program ends by its end rule meanwhile")
        << QByteArray("end") << meanwhile + "message boxes 0\n" << 0;
    QTest::newRow("the program ends at once meanwhile") << QByteArray("exit") << meanwhile << 0;
}

void TestPrinting::serverThatDoesNotAnswer()
{
    QFETCH(QByteArray, then);
    QFETCH(QByteArray, said);
    QFETCH(int, pages);
    if (!printtest::needPrivateCups())
        return;
    QVERIFY2(printtest::thawServer(), "the private server's process is not known (TARAKUMI_PRINT_SERVER_PID)");
    const QStringList before = printtest::pdfFiles();

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--frozen"), QString::fromLatin1(then)});
    const bool ended = child.waitForFinished(60000);
    // Whatever the child did, the server goes on for the tests after this one.
    printtest::thawServer();
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    QVERIFY2(ended, "the program did not end");
    QCOMPARE(child.readAllStandardOutput(), said);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(printtest::newPdfsAfter(before, pages).size(), pages);
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--print") == 0)
        return printInChild(argv[2], argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--frozen") == 0)
        return printToFrozenServerInChild(argv[2], argc, argv);
    runtime::Application app(argc, argv);
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_printing.moc"
