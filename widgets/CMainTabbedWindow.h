#ifndef TINTWISE_WIDGETS_CMAINTABBEDWINDOW_H
#define TINTWISE_WIDGETS_CMAINTABBEDWINDOW_H

#include <QWidget>

// Base of the main window's two pages.
class CMainTabbedWindow : public QWidget
{
    Q_OBJECT

public:
    explicit CMainTabbedWindow(QWidget* parent)
        : QWidget(parent)
    {
    }

    // Called when the page becomes the current tab.
    virtual void pageActivated() = 0;
    // The text put in front of the window title.
    virtual QString titlePrefix() = 0;
};

#endif
