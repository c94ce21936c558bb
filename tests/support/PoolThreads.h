#ifndef TINTWISE_TESTS_POOLTHREADS_H
#define TINTWISE_TESTS_POOLTHREADS_H

#include <QThreadPool>

// Sets the global pool's thread count while it lives, so that a test can
// run the same area split over one thread and over several.
class PoolThreads
{
public:
    explicit PoolThreads(int threads)
        : m_old(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    }
    ~PoolThreads() { QThreadPool::globalInstance()->setMaxThreadCount(m_old); }

    PoolThreads(const PoolThreads&) = delete;
    PoolThreads& operator=(const PoolThreads&) = delete;

private:
    int m_old;
};

#endif
