#ifndef TINTWISE_HELP_TIPOFTHEDAY_H
#define TINTWISE_HELP_TIPOFTHEDAY_H

class QString;
class QWidget;

// Shows the tip of the day over parent when the user wants one at start-up.
void showTipOfTheDay(QWidget* parent, const QString& appName);

#endif
