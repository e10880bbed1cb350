// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/printing.h"

#include "runtime/print_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLibrary>
#include <QPixmap>
#include <QWidget>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace runtime {

namespace {

// The printing module, found from the program: the build tree has the
// installed layout.
QString printModulePath()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    return QDir(programDir.filePath(QStringLiteral(TARAKUMI_MODULE_DIR_FROM_BINDIR)))
        .filePath(QStringLiteral("tarakumi-print.so"));
}

// The prints waiting for the printer and the one worker thread that hands
// them over, in the order asked. The worker may be blocked on the print
// server when the program ends, so neither is ever destroyed.
class PrintQueue
{
public:
    // Made at the first print, on the window's thread.
    static PrintQueue &instance()
    {
        if (!s_queue)
            s_queue = new PrintQueue;
        return *s_queue;
    }

    static PrintQueue *existing() { return s_queue; }

    void add(QImage image, PrintDone done)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting.push_back({std::move(image), std::move(done)});
        }
        m_changed.notify_all();
    }

    bool waitUntilEmpty(std::chrono::milliseconds bound)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, bound, [this] { return m_waiting.empty() && !m_handingOver; });
    }

private:
    struct Print
    {
        QImage image;
        PrintDone done;
    };

    PrintQueue()
        : m_modulePath(printModulePath())
    {
        std::thread(&PrintQueue::handOverForEver, this).detach();
    }

    void handOverForEver()
    {
        // Opened at the first print and kept open: QLibrary unloads only when asked.
        const auto print = reinterpret_cast<PrintEntry>(QLibrary(m_modulePath).resolve(TARAKUMI_PRINT_ENTRY));
        for (;;) {
            Print job = next();
            const bool handedOver = print && print(job.image);
            if (job.done)
                QMetaObject::invokeMethod(QCoreApplication::instance(),
                                          [done = std::move(job.done), handedOver] { done(handedOver); });
            {
                const std::lock_guard lock(m_mutex);
                m_handingOver = false;
            }
            m_changed.notify_all();
        }
    }

    Print next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_waiting.empty(); });
        Print print = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_handingOver = true;
        return print;
    }

    static inline PrintQueue *s_queue = nullptr;

    const QString m_modulePath;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Print> m_waiting;
    bool m_handingOver = false;
};

} // namespace

// An image that could not be taken goes the same way: the module refuses it.
void printWindow(QWidget *clientArea, PrintDone done)
{
    PrintQueue::instance().add(clientArea->grab().toImage(), std::move(done));
}

bool waitForPrints(std::chrono::milliseconds bound)
{
    PrintQueue *queue = PrintQueue::existing();
    return !queue || queue->waitUntilEmpty(bound);
}

} // namespace runtime
