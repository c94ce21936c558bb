#ifndef TINTWISE_APP_APPGLOBALS_H
#define TINTWISE_APP_APPGLOBALS_H

#include "colour/ColourFormat.h"
#include "colour/ColourTypes.h"

#include <QString>

class CAppSettings;
class CMainWindow;

// The one settings object. Until the main window installs the one read from
// the store (and in tests that install none) it is an object holding every
// default, so no caller needs a default of its own.
CAppSettings& appSettings();
// Installs settings as the one settings object; null goes back to the defaults.
void setAppSettings(CAppSettings* settings);

// The main window; set by start-up right after it is shown.
CMainWindow* mainWindow();
void setMainWindow(CMainWindow* window);

// RGB texts in the current "Colour/rgbFormat".
ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal);
// The file of a library table in the current "ColourLibrary/directory".
QString libraryTablePath(const QString& name);

// Sizes the global thread pool to the cores this process may run on: Qt
// counts every core of the machine, so a process confined to fewer (taskset,
// a container's CPU set) would run more threads than it has cores.
void fitThreadPoolToTheCores();

#endif
