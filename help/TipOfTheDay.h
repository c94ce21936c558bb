#ifndef TINTWISE_HELP_TIPOFTHEDAY_H
#define TINTWISE_HELP_TIPOFTHEDAY_H

#include "widgets/HelpRoute.h"

class CAppSettings;
class QString;
class QWidget;

// Shows the tip of the day over parent when settings say the user wants one
// at start-up; the next tip's index and the choice are kept in settings. Its
// F1 asks help.
void showTipOfTheDay(QWidget* parent, CAppSettings& settings, const QString& appName, const HelpRoute& help);

#endif
