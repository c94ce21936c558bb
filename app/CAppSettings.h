#ifndef TINTWISE_APP_CAPPSETTINGS_H
#define TINTWISE_APP_CAPPSETTINGS_H

#include <QCoreApplication>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class CMainWindow;
class QSettings;
class QWidget;

// Every settings key held in memory. Read once at start-up; other parts change
// the members; only saveSettings() writes them to the store
// (QSettings "Quillmoor", "Tintwise", the platform's native format).
class CAppSettings
{
    Q_DECLARE_TR_FUNCTIONS(CAppSettings)

public:
    // Reads every key, fills empty folder settings with their defaults, creates
    // the folders and writes the sample library table when it is due.
    CAppSettings();
    ~CAppSettings();

    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // Writes every key. mainWindow gives "Layout/mainwindow"; with none that
    // key keeps its stored value.
    void saveSettings(CMainWindow* mainWindow);

    // The main window's frame rectangle, stored or default, fitted to the screen.
    QRect restoreMainWindowLayout(CMainWindow* mainWindow);
    // The help window's rectangle and splitter sizes, defaults derived from mainRect.
    void restoreHelpWindowLayout(CMainWindow* mainWindow, QRect mainRect, QRect& helpRect,
                                 QList<int>& splitterSizes);

    // The recent-images list: newest first, no duplicates, at most
    // maximumRecentFiles; every change is saved at once.
    void addRecentFile(CMainWindow* mainWindow, const QString& path);
    void removeRecentFile(CMainWindow* mainWindow, const QString& path);
    void clearRecentFiles(CMainWindow* mainWindow);

    // Fills an empty data or library folder setting with its default folder,
    // creating it; a folder that cannot be created is reported and left empty.
    void ensureDataFolders();

    static constexpr int maximumRecentFiles = 6;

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
