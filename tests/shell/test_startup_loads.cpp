// SPDX-License-Identifier: GPL-3.0-or-later
// What the program loads from its start to its standing main menu: no image
// plugin, since its pictures are in formats that Qt Gui reads itself and are
// read as such, and nothing of printing, which is opened at the first print. (A sheet's menu bar later makes Qt read its standard icons by
// guessing, which loads them; that is after the start-up.) The real start-up,
// in a fresh process.

#include "program_driver.h"

#include "app/startup.h"

#include "runtime/application.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// What is mapped into this process of what the start-up does not need: image
// format plugins, and printing (the program's module, Qt Print Support, CUPS).
QStringList unneededLoaded()
{
    const QByteArrayList unneeded{"/imageformats/", "/tarakumi-print.so", "/libQt6PrintSupport.so", "/libcups.so"};
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QSet<QString> found;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        for (const QByteArray &name : unneeded) {
            if (line.contains(name))
                found.insert(QString::fromLocal8Bit(line.mid(line.indexOf('/'))));
        }
    }
    QStringList names(found.begin(), found.end());
    names.sort();
    return names;
}

} // namespace

class TestStartupLoads : public QObject
{
    Q_OBJECT

private slots:
    void nothingThatTheStartUpDoesNotNeed();
};

void TestStartupLoads::nothingThatTheStartUpDoesNotNeed()
{
    app::startProgram();
    bool stands = false;
    program_driver::whenMainMenuStands([&stands] { stands = true; });
    QTRY_VERIFY_WITH_TIMEOUT(stands, 30000);
    QCOMPARE(unneededLoaded(), QStringList());
}

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    TestStartupLoads test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup_loads.moc"
