#ifndef TINTWISE_APP_PAGEHELPERS_H
#define TINTWISE_APP_PAGEHELPERS_H

#include <QString>

class QAction;
class QLabel;
class QSignalMapper;
class QToolButton;
class QWidget;

// A 46x34 auto-raise page button for action, mapped to id in mapper.
QToolButton* createToolButton(QSignalMapper* mapper, QAction* action, int id, bool checkable);
// A label fixed at its size hint, contents centred.
QLabel* createFixedLabel(const QString& text);
// widget keeps its place in its layout while it is hidden.
void keepPlaceWhenHidden(QWidget* widget);

#endif
