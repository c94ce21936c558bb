#ifndef TINTWISE_HELP_HELPWINDOW_H
#define TINTWISE_HELP_HELPWINDOW_H

#include <QList>
#include <QRect>
#include <QString>

// Shows the one help window at page (its home page when page is empty),
// creating it on first use with geometry and splitterSizes.
void showHelpWindow(const QString& appName, const QRect& geometry, const QList<int>& splitterSizes,
                    const QString& page);
// Closes and destroys the help window, if there is one.
void closeHelpWindow();
// The help window's geometry; false (out untouched) while there is none.
bool helpWindowGeometry(QRect& out);
// The help window's splitter sizes; empty while there is none.
QList<int> helpSplitterSizes();

#endif
