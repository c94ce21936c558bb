#ifndef TINTWISE_TESTS_FIFOWATCHDOG_H
#define TINTWISE_TESTS_FIFOWATCHDOG_H

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A FIFO for tests of code that must refuse one. Opening a FIFO blocks until
// the other end is opened too, so code that wrongly opens it would hang the
// test: after timeoutMs the watchdog opens both ends itself (again every
// 100 ms until the test ends), which lets such an open return and read an
// empty file. fired() then tells the test that it had to.
class FifoWatchdog
{
public:
    explicit FifoWatchdog(const QString& path, int timeoutMs = 10000)
        : m_path(QFile::encodeName(path))
        , m_made(::mkfifo(m_path.constData(), 0600) == 0)
    {
        if (m_made)
            m_thread = std::thread([this, timeoutMs]() { watch(timeoutMs); });
    }
    ~FifoWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool made() const { return m_made; }
    bool fired() const { return m_fired; }

private:
    void watch(int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this]() { return m_done; }))
            return;
        m_fired = true;
        while (!m_done) {
            // O_RDWR never blocks on a FIFO and counts as both a reader and a writer.
            const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            m_wake.wait_for(lock, std::chrono::milliseconds(100), [this]() { return m_done; });
        }
    }

    QByteArray m_path;
    bool m_made;
    std::atomic<bool> m_fired{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

#endif
