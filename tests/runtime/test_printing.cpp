// Printing a window on the default printer through CUPS. Each print runs in a
// child process of this binary, so a hanging call cannot hang the suite and
// each child reaches the CUPS server its environment names. The printed page
// is checked as the PDF file that the private server's cups-pdf queue writes
// (scripts/lib/private-cups.sh; scripts/test.sh starts the server).

#include "runtime/application.h"
#include "runtime/printing.h"
#include "runtime/runtime_error.h"

#include "private_printer.h"

#include <QImage>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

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

int printInChild(const QByteArray &designName, int argc, char **argv)
{
    runtime::Application app(argc, argv);
    const Design design = designFor(designName);
    QWidget window;
    window.setFixedSize(design.size);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Ground));
    auto *block = new QWidget(&window);
    block->setGeometry(design.block);
    block->setAutoFillBackground(true);
    block->setPalette(QPalette(Block));
    window.show();

    try {
        runtime::printWindow(&window);
        std::puts("returned");
    } catch (const runtime::RuntimeError &error) {
        std::printf("error %d\n", error.number());
    }
    int boxes = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        boxes += qobject_cast<QMessageBox *>(widget) != nullptr;
    std::printf("message boxes %d\n", boxes);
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
    void noPrinterRaisesPrinterError();

    void printsOnePageOfTheDefaultPrinter_data();
    void printsOnePageOfTheDefaultPrinter();

    void queueThatCannotPrintNow_data();
    void queueThatCannotPrintNow();
};

void TestPrinting::noPrinterRaisesPrinterError()
{
    QTemporaryDir home;
    QCOMPARE(printThroughChild("small", printtest::noPrinterEnvironment(home.path())),
             QByteArray("error 482\nmessage boxes 0\n"));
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

    QCOMPARE(printThroughChild(design), QByteArray("returned\nmessage boxes 0\n"));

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
        << QStringLiteral("cupsdisable") << QStringLiteral("cupsenable") << QByteArray("returned\nmessage boxes 0\n");
    QTest::newRow("queue rejecting jobs: printer error")
        << QStringLiteral("cupsreject") << QStringLiteral("cupsaccept") << QByteArray("error 482\nmessage boxes 0\n");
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

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--print") == 0)
        return printInChild(argv[2], argc, argv);
    runtime::Application app(argc, argv);
    TestPrinting test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_printing.moc"
