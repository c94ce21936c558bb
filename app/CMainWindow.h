#ifndef TINTWISE_APP_CMAINWINDOW_H
#define TINTWISE_APP_CMAINWINDOW_H

#include "app/MainWindowActions.h"

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>

class CAppSettings;
class CChartDataWindow;
class CColourImageWindow;
class CImageSource;
class CMainTabbedWindow;
class CRecentImagesMenu;
class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QWidget;

// The program's window: the main tool bar, the "Sample && Match" and "Data"
// tabs and the status bar. It is given the settings object, and builds the
// image source, the library table choice and the help route for its pages.
class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // settings outlive the window.
    CMainWindow(CAppSettings& settings, const QString& title, QWidget* parent = nullptr);
    ~CMainWindow() override;

    // The current page's title prefix followed by the application title.
    void updateWindowTitle();
    // Hands a sampled colour to the Data page; shows that page when it took it.
    void addColourToDataSet(double r, double g, double b);

    CColourImageWindow* samplePage() const { return m_samplePage; }
    CChartDataWindow* dataPage() const { return m_dataPage; }
    CImageSource* imageSource() const { return m_imageSource; }
    QTabWidget* tabs() const { return m_tabs; }
    // The recent-images pop-up menu (owned by this window, without a parent).
    QMenu* recentMenu() const;

public slots:
    void displayHelp(const QString& page);
    void displayHelp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // An image file dropped anywhere on the window opens as Open Image opens it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private slots:
    void currentTabChanged(int index);
    // Says once that the settings store could not be written.
    void reportStoreNotWritten(const QString& fileName);

private:
    // The window's own commands and the Sample page's, in their order.
    void buildToolBar(QToolBar* toolBar);
    void openImage(const QString& path);
    void showOpenedImage();
    void configure();
    // Puts the window layouts in the settings and writes what changed.
    void saveSettings();

    QString m_title;
    CAppSettings* m_settings = nullptr;
    MainWindowActions m_actions;
    QWidget* m_recentButton = nullptr;
    CRecentImagesMenu* m_recentMenu = nullptr;
    QRect m_helpRect;
    QList<int> m_helpSplitterSizes;
    QTabWidget* m_tabs = nullptr;
    CMainTabbedWindow* m_currentPage = nullptr;
    CColourImageWindow* m_samplePage = nullptr;
    CChartDataWindow* m_dataPage = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    bool m_placedOnScreen = false;
    int m_currentTab = -1;
    int m_sampleTab = -1;
    int m_dataTab = -1;
    CImageSource* m_imageSource = nullptr;
};

#endif
