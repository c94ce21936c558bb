#ifndef TINTWISE_APP_MAINCOMMANDTABLE_H
#define TINTWISE_APP_MAINCOMMANDTABLE_H

#include "sampling/ZoomFactors.h"

#include <QString>
#include <QVector>

class QAction;

// Main window command ids; 9-12 belong to the Data page, 13-21 to the Sample
// and Match page, and ZoomFit, the one added after them, is 22.
enum MainCommand {
    RecentImages = 0,
    OpenImage = 1,
    Configure = 2,
    Exit = 3,
    HelpContents = 4,
    About = 5,
    ZoomOut = ZoomStepOut,
    ZoomIn = ZoomStepIn,
    ZoomActualSize = ZoomStepActualSize,
    ZoomFit = ZoomStepFit,
};

// One main-window command: its id (MainCommand), the action once the tool
// bar is built, and its translated text, shortcut text, status tip and icon
// file below widgetResourceRoot.
struct CommandEntry
{
    int id = 0;
    QAction* action = nullptr;
    QString text;
    QString shortcut;
    QString statusTip;
    QString iconFile;
};

// Negative entries of a tool-bar layout list.
enum ToolBarLayoutCode {
    EndOfLayout = -1,
    NextWidget = -2,
    Separator = -3,
    Spacer = -4,
    HalfSpacer = -5,
    Expander = -6,
};

// The main window's commands (ids 0 to 8, then ZoomFit). Each window builds its
// own copy, so the actions it holds are never those of a window already gone.
QVector<CommandEntry> mainCommandTable();

// RecentImages, OpenImage, |, Configure, spacer, ZoomOut, ZoomActualSize,
// ZoomFit, ZoomIn, expander, |, HelpContents, About, Exit.
QList<int> mainToolBarLayout();

#endif
