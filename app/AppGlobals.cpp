#include "app/AppGlobals.h"

#include "settings/CAppSettings.h"
#include "tables/ColourTableFile.h"

#include <QThreadPool>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {
CAppSettings* theSettings = nullptr;
CMainWindow* theMainWindow = nullptr;
}

CAppSettings& appSettings()
{
    static CAppSettings defaults;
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

ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal)
{
    return formatRgbComponents(colour, decimals, forceDecimal, appSettings().number(CAppSettings::RgbFormat));
}

QString libraryTablePath(const QString& name)
{
    return libraryTablePath(name, appSettings().text(CAppSettings::LibraryDirectory));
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
