#ifndef TINTWISE_APP_APPGLOBALS_H
#define TINTWISE_APP_APPGLOBALS_H

#include <QString>

class CAppSettings;
class CMainWindow;

// "Tintwise v1.0.0": the product name and version that end the window title.
extern QString applicationTitle;
// ":/resources/widgets/", the prefix of every tool-bar and help icon path.
extern QString widgetResourceRoot;

// The product name, used to title message boxes and dialogs.
inline QString productName()
{
    return QStringLiteral("Tintwise");
}

// The program's own version. The window title, the new-version check and
// its dialogs' titles are built from it.
constexpr int programMajorVersion = 1;
constexpr int programMinorVersion = 0;
constexpr int programRevision = 0;

// "Tintwise v1.0.0": the product name, " v", the major and minor versions and ".0".
QString productVersionTitle();

// The one settings object. Until the main window installs the one read from
// the store (and in tests that install none) it is an object holding every
// default, so no caller needs a default of its own.
CAppSettings& appSettings();
// Installs settings as the one settings object; null goes back to the defaults.
void setAppSettings(CAppSettings* settings);

// The main window; set by start-up right after it is shown.
CMainWindow* mainWindow();
void setMainWindow(CMainWindow* window);

// Sizes the global thread pool to the cores this process may run on: Qt
// counts every core of the machine, so a process confined to fewer (taskset,
// a container's CPU set) would run more threads than it has cores.
void fitThreadPoolToTheCores();

// The executable's folder, asked of the application once and cached.
QString applicationDirectory();

#endif
