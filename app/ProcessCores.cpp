#include "app/ProcessCores.h"

#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

void fitThreadPoolToTheCores()
{
#ifdef Q_OS_LINUX
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(CPU_COUNT(&cores));
#endif
}
