#include "help/TipOfTheDay.h"

#include <QString>

// The tip of the day is not built yet: nothing is shown.
void showTipOfTheDay(QWidget* /*parent*/, const QString& /*appName*/)
{
}
