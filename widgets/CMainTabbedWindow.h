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

    // Told by the window whenever the page becomes, or stops being, its
    // current tab: a page's commands on the window's tool bar may work only
    // while it is shown.
    void setCurrentPage(bool current)
    {
        m_current = current;
        currentPageChanged();
    }
    bool isCurrentPage() const { return m_current; }
    // The text put in front of the window title.
    virtual QString titlePrefix() = 0;

protected:
    virtual void currentPageChanged() {}

private:
    bool m_current = false;
};

#endif
