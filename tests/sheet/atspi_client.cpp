// SPDX-License-Identifier: GPL-3.0-or-later
#include "atspi_client.h"

#include "runtime/accessibility.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QTimer>
#include <QWidget>

namespace sheettest {

// Runs the listener as a child process and talks to it in lines of text: a question goes out
// tab-separated on its standard input, tagged lines come back on its standard output. Waiting
// through waitFor alternates a short turn of the event loop with read(), which sorts the lines by
// tag into the ready mark and the shown, focused and answer lists. start() has to succeed before a
// question is asked.
bool AtspiClient::start()
{
    m_process.setProgram(QStringLiteral(TARAKUMI_SYSTEM_PYTHON));
    m_process.setArguments({QStringLiteral(TARAKUMI_ATSPI_LISTENER)});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted() || !waitFor([this] { return m_ready; }, 10000))
        return false;
    QWidget window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    const QString probe = QStringLiteral("probe");
    const bool heard = waitFor(
        [&] {
            runtime::announce(window, probe);
            QTest::qWait(200);
            return takeShown().contains(probe);
        },
        20000);
    // Echoes of the repeated probe may still be on their way; thrown away here, they cannot turn
    // up in a test's first take.
    QTest::qWait(quietMs);
    takeShown();
    takeFocused();
    return heard;
}

void AtspiClient::stop()
{
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

QStringList AtspiClient::takeShown()
{
    read();
    return std::exchange(m_shown, {});
}

QStringList AtspiClient::takeShownAfterOne()
{
    waitFor([this] { return !m_shown.isEmpty(); }, 10000);
    QTest::qWait(quietMs);
    return takeShown();
}

QStringList AtspiClient::takeFocused()
{
    read();
    return std::exchange(m_focused, {});
}

QJsonObject AtspiClient::object(const QString &name, const QString &role)
{
    QStringList question{QStringLiteral("object"), name};
    if (!role.isEmpty())
        question.append(role);
    return ask(question);
}

QJsonObject AtspiClient::doAction(const QString &name, const QString &action)
{
    return ask({QStringLiteral("action"), name, action});
}

QJsonObject AtspiClient::ask(const QStringList &question)
{
    // Clears an answer that came in after its own question had timed out, so it is not taken for
    // this one's.
    read();
    m_answers.clear();
    m_process.write(question.join(QLatin1Char('\t')).toUtf8() + '\n');
    if (!waitFor([this] { return !m_answers.isEmpty(); }, 20000))
        return {{QStringLiteral("error"), QStringLiteral("no answer")}};
    return m_answers.takeFirst();
}

void AtspiClient::runEventsAWhile()
{
    QEventLoop loop;
    // Ends the turn after 20 ms if the listener stays silent.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
    loop.exec();
}

void AtspiClient::read()
{
    // Half a line stays in the process's buffer until its newline arrives.
    while (m_process.canReadLine()) {
        const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
        if (line == u"ready")
            m_ready = true;
        else if (line.startsWith(u"shown\t"))
            m_shown.append(line.mid(6));
        else if (line.startsWith(u"focused\t"))
            m_focused.append(line.mid(8));
        else if (line.startsWith(u"answer\t"))
            m_answers.append(QJsonDocument::fromJson(line.mid(7).toUtf8()).object());
    }
}

} // namespace sheettest
