#ifndef TINTWISE_TESTS_PEAKMEMORY_H
#define TINTWISE_TESTS_PEAKMEMORY_H

#include <cstdio>
#include <cstdlib>
#include <cstring>

// How much the resident memory of the process rose at its peak since the
// watch began (Linux: VmHWM, reset through /proc/self/clear_refs). Where the
// peak cannot be reset, available() is false and the test skips the check.
class PeakMemory
{
public:
    PeakMemory()
    {
        std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
        if (refs) {
            m_available = std::fputs("5", refs) >= 0;
            m_available = std::fclose(refs) == 0 && m_available;
        }
        m_start = field("VmRSS:");
        m_available = m_available && m_start > 0 && field("VmHWM:") <= m_start + 4 * 1024 * 1024;
    }

    bool available() const { return m_available; }
    long long growthBytes() const { return field("VmHWM:") - m_start; }

private:
    static long long field(const char* name)
    {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (!status)
            return 0;
        char line[256];
        long long kib = 0;
        while (std::fgets(line, sizeof line, status)) {
            if (std::strncmp(line, name, std::strlen(name)) == 0) {
                kib = std::atoll(line + std::strlen(name));
                break;
            }
        }
        std::fclose(status);
        return kib * 1024;
    }

    bool m_available = false;
    long long m_start = 0;
};

#endif
