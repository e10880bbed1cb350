// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

// What the program takes from the user's session as it starts, and what it
// must not leave behind. Made before the application object, since Qt reads
// the environment while that is made:
//
// - With no session bus (DBUS_SESSION_BUS_ADDRESS unset and no bus socket in
//   XDG_RUNTIME_DIR), the first time Qt asks for the bus (its accessibility
//   bridge at the first window, or its look for a global menu) libdbus starts
//   one of its own: dbus-launch and a dbus-daemon that outlive the program,
//   and files under $HOME/.dbus. The bus address is pointed at no transport
//   instead, which libdbus refuses without trying anything; with no bus there
//   is no screen reader for the bridge to talk to either.
// - With XDG_RUNTIME_DIR unset, Qt makes $TMPDIR/runtime-USER (with a
//   warning) while the application object is made, only to look for a
//   sandbox's marker file in it, and nothing later asks for it. While the
//   object is made, TMPDIR names a folder in which nothing can be made, so
//   Qt gives up the look, and its warnings about that are left out; then
//   TMPDIR is as it was.

namespace runtime {

class SessionStart
{
public:
    SessionStart();
    ~SessionStart();
    SessionStart(const SessionStart &) = delete;
    SessionStart &operator=(const SessionStart &) = delete;

    // Once the application object exists: Qt's messages go out as before,
    // and stderr is told, once, when a screen reader cannot reach the
    // program's windows for want of a session bus.
    void applicationMade();

private:
    void endStandIn();

    bool m_noSessionBus = false;
    bool m_standingIn = false;
    std::optional<QByteArray> m_temporaryFolder;
};

} // namespace runtime
