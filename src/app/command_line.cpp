// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace app {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tarakumi"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARAKUMI_VERSION));
    // The X11 instance name, which Qt takes from argv[0] unless told: a link
    // to the program must not change how the desktop knows its windows.
    if (!qEnvironmentVariableIsSet("RESOURCE_NAME"))
        qputenv("RESOURCE_NAME", "tarakumi");
}

std::optional<int> answerCommandLine(int argc, char **argv)
{
    // A start without arguments pays nothing for this.
    if (argc < 2)
        return std::nullopt;
    // The parser's help text needs an application object, but the program's
    // own one would open the display: a core one is enough, on a copy of argv.
    int coreArgc = argc;
    std::vector<char *> coreArgv(argv, argv + argc + 1);
    const QCoreApplication core(coreArgc, coreArgv.data());
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Arabic calculator of semester and cumulative grade point averages.\n"
                       "Qt's standard options (-platform, -style, ...) are accepted as well."));
    // Qt's own options are single-dash words: "-reverse" is not "-r -e -v ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help and version options, less --help-all: Qt's options are
    // described in the manual page.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays version information."));
    parser.addOptions({help, version});
    // Anything else is Qt's or not ours: the program starts as without it.
    static_cast<void>(parser.parse(QCoreApplication::arguments()));
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return EXIT_SUCCESS;
    }
    return std::nullopt;
}

} // namespace app
