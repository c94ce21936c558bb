#ifndef TINTWISE_APP_CMAINWINDOW_H
#define TINTWISE_APP_CMAINWINDOW_H

#include <QList>
#include <QMainWindow>
#include <QRect>
#include <QString>

class CChartDataWindow;
class CColourImageWindow;
class CImageSource;
class CMainTabbedWindow;
class QAction;
class QMenu;
class QSignalMapper;
class QTabWidget;
class QToolBar;

// Main window command ids; 9-12 belong to the Data page, 13-21 to the Sample
// and Match page.
enum MainCommand {
    RecentImages = 0,
    OpenImage = 1,
    Configure = 2,
    Exit = 3,
    HelpContents = 4,
    About = 5,
    ZoomOut = 6,
    ZoomIn = 7,
    ZoomActualSize = 8,
};

class CMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainWindow(const QString& title, QWidget* parent = nullptr);
    ~CMainWindow() override;

    void setCommandEnabled(int id, bool enabled);
    void updateWindowTitle();
    void updateRecentAction();
    void addColourToDataSet(double r, double g, double b);

    CColourImageWindow* samplePage() const { return m_samplePage; }
    CChartDataWindow* dataPage() const { return m_dataPage; }
    CImageSource* imageSource() const { return m_imageSource; }
    QTabWidget* tabs() const { return m_tabs; }

public slots:
    void displayHelp(const QString& page);
    void displayHelp();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void processCommand(int action);
    void openRecentFile();
    void clearRecentFilesList();
    void currentTabChanged(int index);

private:
    QString m_title;
    QSignalMapper* m_commandMapper = nullptr;
    QAction* m_recentAction = nullptr;
    QWidget* m_recentButton = nullptr;
    QMenu* m_recentMenu = nullptr;
    QAction* m_recentEntries[6] = {};
    QAction* m_clearAction = nullptr;
    QRect m_helpRect;
    QList<int> m_helpSplitterSizes;
    QTabWidget* m_tabs = nullptr;
    CMainTabbedWindow* m_currentPage = nullptr;
    CColourImageWindow* m_samplePage = nullptr;
    CChartDataWindow* m_dataPage = nullptr;
    QToolBar* m_mainToolBar = nullptr;
    int m_currentTab = -1;
    int m_sampleTab = -1;
    int m_dataTab = -1;
    CImageSource* m_imageSource = nullptr;
};

#endif
