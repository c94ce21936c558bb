#ifndef TINTWISE_APP_COMMANDLINESCREEN_H
#define TINTWISE_APP_COMMANDLINESCREEN_H

#include "app/CommandLineOutput.h"
#include "colour/ColourTypes.h"

#include <QPoint>
#include <QString>

// Whether arguments ask for a pick from the screen, which needs a display and
// a GUI application object where every other command needs neither.
bool asksForTheScreen(int argc, char** argv);

// Why the screen cannot be read in this process's environment before an
// application object is made (no X display named), or empty.
QString screenUnreadableBeforeStart();

// The size x size square of device pixels centred on point (X11 root
// coordinates, as xdotool gives them), read from the screen as it is now and
// averaged as the window averages a screen pick; false with *error when the
// screen cannot be read or the point lies on no screen.
bool sampleScreen(const QPoint& point, int size, ColourAveragingMode mode, SampleReport* report, QString* error);

#endif
