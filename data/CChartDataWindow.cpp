#include "data/CChartDataWindow.h"

#include "app/CMainWindow.h"

// The page's grid and file commands are not built yet: it holds no data set,
// so there is never anything to save and nothing is recorded.

CChartDataWindow::CChartDataWindow(CMainWindow* mainWindow)
    : CMainTabbedWindow(mainWindow), m_mainWindow(mainWindow)
{
}

CChartDataWindow::~CChartDataWindow() = default;

void CChartDataWindow::pageActivated()
{
}

QString CChartDataWindow::titlePrefix()
{
    return QString();
}

bool CChartDataWindow::maybeSave()
{
    return true;
}

bool CChartDataWindow::addColourEntry(double /*r*/, double /*g*/, double /*b*/)
{
    return false;
}
