// What the program loads from its start to its standing main menu: no image
// plugin, since its pictures are in formats that Qt Gui reads itself and are
// read as such. (A sheet's menu bar later makes Qt read its standard icons by
// guessing, which loads them; that is after the start-up.) The real start-up,
// in a fresh process.

#include "program_driver.h"

#include "shell/startup.h"

#include "runtime/application.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {

// The image format plugins mapped into this process, by file name.
QStringList imagePluginsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    QSet<QString> plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0)
            plugins.insert(QString::fromLocal8Bit(line.mid(at + 14)));
    }
    QStringList names(plugins.begin(), plugins.end());
    names.sort();
    return names;
}

} // namespace

class TestStartupLoads : public QObject
{
    Q_OBJECT

private slots:
    void noImagePlugin();
};

void TestStartupLoads::noImagePlugin()
{
    shell::startProgram();
    bool stands = false;
    program_driver::whenMainMenuStands([&stands] { stands = true; });
    QTRY_VERIFY_WITH_TIMEOUT(stands, 30000);
    QCOMPARE(imagePluginsLoaded(), QStringList());
}

int main(int argc, char **argv)
{
    runtime::Application app(argc, argv);
    TestStartupLoads test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup_loads.moc"
