#ifndef TINTWISE_SAMPLE_CCOLOURIMAGEWINDOW_H
#define TINTWISE_SAMPLE_CCOLOURIMAGEWINDOW_H

#include "app/CMainTabbedWindow.h"

class CColourImageWindowView;
class CMainWindow;

// The "Sample && Match" page. (Skeleton: the page is being built.)
class CColourImageWindow : public CMainTabbedWindow
{
    Q_OBJECT

public:
    explicit CColourImageWindow(CMainWindow* mainWindow);
    ~CColourImageWindow() override;

    void pageActivated() override;
    QString titlePrefix() override;

    void setImageFileName(const QString& fileName);
    const QString& imageFileName() const { return m_imageFileName; }
    CColourImageWindowView* view() const { return m_view; }

    void reloadLibraryList();
    void refreshRgbLabels();
    void match(bool automatic);
    void updateZoomCommands(int zoomIndex);
    void disableZoomCommands();

public slots:
    void processCommand(int action);

private:
    CMainWindow* m_mainWindow = nullptr;
    CColourImageWindowView* m_view = nullptr;
    QString m_imageFileName;
};

#endif
