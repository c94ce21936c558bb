// Skeleton definitions so the shell links while the page is being built.
#include "sample/CColourImageWindow.h"
#include "sample/CColourImageWindowView.h"
#include "app/CMainWindow.h"

#include <QHBoxLayout>

CColourImageWindow::CColourImageWindow(CMainWindow* mainWindow)
    : CMainTabbedWindow(mainWindow), m_mainWindow(mainWindow)
{
    m_view = new CColourImageWindowView(this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_view);
}
CColourImageWindow::~CColourImageWindow() = default;
void CColourImageWindow::pageActivated() {}
QString CColourImageWindow::titlePrefix() { return QString(); }
void CColourImageWindow::setImageFileName(const QString& fileName) { m_imageFileName = fileName; }
void CColourImageWindow::reloadLibraryList() {}
void CColourImageWindow::refreshRgbLabels() {}
void CColourImageWindow::match(bool) {}
void CColourImageWindow::updateZoomCommands(int) {}
void CColourImageWindow::disableZoomCommands() {}
void CColourImageWindow::processCommand(int) {}

void CColourImageWindow::showColour(double, double, double, bool) {}
void CColourImageWindow::reset(bool) {}
void CColourImageWindow::addToMultipleSelection(const RgbColour&, const QRect&) {}
QWidget* CMultipleSelect::createWidget(QSignalMapper*, int) { return nullptr; }
void CMultipleSelect::setColour(const RgbColour& c) { colour = c; }
