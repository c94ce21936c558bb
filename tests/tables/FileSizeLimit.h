#ifndef TINTWISE_TESTS_FILESIZELIMIT_H
#define TINTWISE_TESTS_FILESIZELIMIT_H

#include <sys/resource.h>

#include <csignal>

// Makes every write past `bytes` into any file of this process fail with
// EFBIG (SIGXFSZ ignored) while it lives: a write that really fails, even for
// root, who passes every permission check. Restores the old limit after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_active = getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        if (m_active) {
            rlimit limited = m_old;
            limited.rlim_cur = bytes;
            m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
        }
    }
    ~FileSizeLimit()
    {
        if (m_active)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return m_active; }

private:
    rlimit m_old{};
    bool m_active = false;
    void (*m_oldHandler)(int) = nullptr;
};

#endif
