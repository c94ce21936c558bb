#ifndef TINTWISE_DATA_CCHARTDATAWINDOW_H
#define TINTWISE_DATA_CCHARTDATAWINDOW_H

#include "app/CMainTabbedWindow.h"

class CMainWindow;

// The "Data" page: the colour data set and its file commands.
class CChartDataWindow : public CMainTabbedWindow
{
    Q_OBJECT

public:
    explicit CChartDataWindow(CMainWindow* mainWindow);
    ~CChartDataWindow() override;

    void pageActivated() override;
    QString titlePrefix() override;

    // True when the program may close: nothing unsaved, or the user saved or
    // chose to discard it.
    bool maybeSave();
    // Records a sampled colour (components 0..1) in a data set; true when it
    // was added.
    bool addColourEntry(double r, double g, double b);

private:
    CMainWindow* m_mainWindow = nullptr;
};

#endif
