#ifndef TINTWISE_APP_CAPPSETTINGS_H
#define TINTWISE_APP_CAPPSETTINGS_H

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class CMainWindow;
class QSettings;
class QWidget;

// Every settings key held in memory. Read once at start-up; other parts change
// the members; only saveSettings() writes them to the store.
class CAppSettings
{
public:
    CAppSettings();
    ~CAppSettings();

    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    void saveSettings(CMainWindow* mainWindow);

    QRect restoreMainWindowLayout(CMainWindow* mainWindow);
    void restoreHelpWindowLayout(CMainWindow* mainWindow, QRect mainRect, QRect& helpRect,
                                 QList<int>& splitterSizes);

    void addRecentFile(CMainWindow* mainWindow, const QString& path);
    void removeRecentFile(CMainWindow* mainWindow, const QString& path);
    void clearRecentFiles(CMainWindow* mainWindow);

    void ensureDataFolders();

    QSettings* settings = nullptr;
    QString workDirectory;
    QStringList recentFiles;
    QString dataDefaultDirectory;
    QString dataDirectory;
    QString libraryDefaultDirectory;
    QString libraryDirectory;
    QString selectedLibrary;
    int maxRecordsDisplay = 4;
    int rgbFormat = 0;
    bool rgbAverage = true;
    bool rgbDifference = true;
    bool showStartTip = true;
    int startTipIndex = 0;
    bool sampleCreated = false;
};

// The first Documents location + "/Tintwise", or the application directory
// when the platform has no Documents location.
QString defaultDataFolder(bool nativeSeparators);

#endif
