#ifndef TINTWISE_WIDGETS_PAGEHELPERS_H
#define TINTWISE_WIDGETS_PAGEHELPERS_H

#include <QString>

class QAction;
class QLabel;
class QToolBar;
class QToolButton;
class QWidget;

// A 46x34 auto-raise page button for action, checkable when the action is.
QToolButton* createToolButton(QAction* action);
// A label fixed at its size hint, contents centred.
QLabel* createFixedLabel(const QString& text);
// The vertical bar at the left of a page that holds panel, the page's
// controls; it stays where it is, neither movable nor floating.
QToolBar* createPagePanelBar(const QString& objectName, QWidget* panel);
// widget keeps its place in its layout while it is hidden.
void keepPlaceWhenHidden(QWidget* widget);

#endif
