#ifndef TINTWISE_APP_MAINWINDOWACTIONS_H
#define TINTWISE_APP_MAINWINDOWACTIONS_H

class QAction;
class QObject;

// The main window's own commands; the pages' commands on its tool bar are
// the pages' own.
struct MainWindowActions
{
    QAction* recentImages = nullptr;
    QAction* openImage = nullptr;
    QAction* configure = nullptr;
    QAction* exit = nullptr;
    QAction* helpContents = nullptr;
    QAction* about = nullptr;
};

// The actions with their texts, shortcuts, status tips, icons and object
// names ("actionOpenImage"), owned by owner and connected to nothing.
MainWindowActions createMainWindowActions(QObject* owner);

#endif
