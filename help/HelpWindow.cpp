#include "help/HelpWindow.h"

// The help window is not built yet: there is never one to show or measure.

void showHelpWindow(const QString& /*appName*/, const QRect& /*geometry*/, const QList<int>& /*splitterSizes*/,
                    const QString& /*page*/)
{
}

void closeHelpWindow()
{
}

bool helpWindowGeometry(QRect& /*out*/)
{
    return false;
}

QList<int> helpSplitterSizes()
{
    return QList<int>();
}
