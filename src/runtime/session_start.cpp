// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/session_start.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

namespace runtime {

namespace {

// An address of no transport: libdbus refuses it as it reads it.
constexpr char NoBusAddress[] = "disabled:";
// A temporary folder in which nothing can be made.
constexpr char NoTemporaryFolder[] = "/dev/null";

QtMessageHandler qtHandler = nullptr;

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// libdbus's own default when no address is given: the bus socket of the
// user's session manager in the runtime directory.
bool sessionBusSocketExists()
{
    if (!isSet("XDG_RUNTIME_DIR"))
        return false;
    const QByteArray socket = QByteArray(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status = {};
    return ::stat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// Qt's warnings that it has no runtime directory in the stand-in folder.
void leaveOutRuntimeDirectoryWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString standIn = QString::fromLatin1(NoTemporaryFolder) + QStringLiteral("/runtime-");
    if (message.startsWith(u"QStandardPaths: ") && message.contains(standIn))
        return;
    qtHandler(type, context, message);
}

} // namespace

SessionStart::SessionStart()
{
    m_noSessionBus = !isSet("DBUS_SESSION_BUS_ADDRESS") && !sessionBusSocketExists();
    if (m_noSessionBus)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", NoBusAddress, 1);
    if (!isSet("XDG_RUNTIME_DIR")) {
        if (const char *folder = std::getenv("TMPDIR"))
            m_temporaryFolder = folder;
        ::setenv("TMPDIR", NoTemporaryFolder, 1);
        qtHandler = qInstallMessageHandler(&leaveOutRuntimeDirectoryWarnings);
        m_standingIn = true;
    }
}

SessionStart::~SessionStart()
{
    endStandIn();
}

void SessionStart::endStandIn()
{
    if (!m_standingIn)
        return;
    m_standingIn = false;
    qInstallMessageHandler(qtHandler);
    if (m_temporaryFolder)
        ::setenv("TMPDIR", m_temporaryFolder->constData(), 1);
    else
        ::unsetenv("TMPDIR");
}

void SessionStart::applicationMade()
{
    endStandIn();
    // Only a desktop's platform has a bridge to a screen reader, and one
    // given the accessibility bus itself needs no session bus to find it.
    const QString platform = QGuiApplication::platformName();
    const bool desktop = platform == u"xcb" || platform == u"wayland";
    if (m_noSessionBus && desktop && !isSet("AT_SPI_BUS_ADDRESS")) {
        std::fprintf(stderr,
                     "%s: no session bus (DBUS_SESSION_BUS_ADDRESS is not set), so no screen reader can reach "
                     "the program; none is started for it\n",
                     qPrintable(QCoreApplication::applicationName()));
        std::fflush(stderr);
    }
}

} // namespace runtime
