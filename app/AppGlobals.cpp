#include "app/AppGlobals.h"

#include "app/CAppSettings.h"

#include <QCoreApplication>
#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

QString applicationTitle;
QString widgetResourceRoot = QStringLiteral(":/resources/widgets/");

namespace {
CAppSettings* theSettings = nullptr;
CMainWindow* theMainWindow = nullptr;
}

QString productVersionTitle()
{
    return productName() + QStringLiteral(" v%1.%2").arg(programMajorVersion).arg(programMinorVersion)
           + QStringLiteral(".0");
}

CAppSettings& appSettings()
{
    static CAppSettings defaults(CAppSettings::Defaults);
    return theSettings ? *theSettings : defaults;
}

void setAppSettings(CAppSettings* settings)
{
    theSettings = settings;
}

CMainWindow* mainWindow()
{
    return theMainWindow;
}

void setMainWindow(CMainWindow* window)
{
    theMainWindow = window;
}

QString applicationDirectory()
{
    // Asked once: the answer cannot change during a run, and later callers
    // may run after the application has started tearing down.
    static QString directory;
    if (directory.isEmpty())
        directory = QCoreApplication::applicationDirPath();
    return directory;
}

void fitThreadPoolToTheCores()
{
#ifdef Q_OS_LINUX
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(CPU_COUNT(&cores));
#endif
}
