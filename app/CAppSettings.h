#ifndef TINTWISE_APP_CAPPSETTINGS_H
#define TINTWISE_APP_CAPPSETTINGS_H

#include "colour/ColourTypes.h"
#include "colour/ColourFormat.h"
#include "colour/MatchScoring.h"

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
// (QSettings "Quillmoor", "Tintwise", the platform's native format). The keys,
// defaults and ranges are the rows of app/SettingRows.
class CAppSettings
{
    Q_DECLARE_TR_FUNCTIONS(CAppSettings)

public:
    // Reads every key, fills empty folder settings with their defaults, creates
    // the folders and writes the sample library table when it is due.
    CAppSettings();
    // Every member at its default; nothing is read, created or written.
    enum DefaultsOnly { Defaults };
    explicit CAppSettings(DefaultsOnly);
    // Reads every key but creates, writes and shows nothing, and keeps no
    // store, so saveSettings() writes nothing either: for the command line.
    enum StoreOnlyRead { StoreOnly };
    explicit CAppSettings(StoreOnlyRead);
    ~CAppSettings();

    CAppSettings(const CAppSettings&) = delete;
    CAppSettings& operator=(const CAppSettings&) = delete;

    // Writes every key. mainWindow gives "Layout/mainwindow"; with none that
    // key keeps its stored value. Without a store (Defaults) nothing is written.
    void saveSettings(const QWidget* mainWindow);

    // The main window's frame rectangle, stored or default, fitted to the screen.
    QRect restoreMainWindowLayout(const QWidget* mainWindow);
    // The help window's rectangle and splitter sizes, defaults derived from mainRect.
    void restoreHelpWindowLayout(const QWidget* mainWindow, QRect mainRect, QRect& helpRect,
                                 QList<int>& splitterSizes);

    // The recent-images list: newest first, no duplicates, at most
    // maximumRecentFiles; every change is saved at once.
    void addRecentFile(const QWidget* mainWindow, const QString& path);
    void removeRecentFile(const QWidget* mainWindow, const QString& path);
    void clearRecentFiles(const QWidget* mainWindow);

    // Fills an empty data or library folder setting with its default folder,
    // creating it; a folder that cannot be created is reported and left empty.
    void ensureDataFolders();

    // The derived values, typed.
    ColourAveragingMode averagingMode() const { return averagingModeFromSetting(rgbAverage); }
    MatchUnits matchUnits() const { return matchUnitsFromSetting(rgbDifference); }
    RgbDisplayFormat rgbDisplayFormat() const { return RgbDisplayFormat(rgbFormat); }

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
    bool useEmbeddedProfiles = true;
    QString updateEndpoint;

private:
    void setDefaults();
    void readStore();
    void readFolders();
    void writeSampleTableOnce();
};

// The first Documents location; empty when the platform has none.
QString firstDocumentsLocation();

// The first Documents location + "/Tintwise", or the application directory
// when the platform has no Documents location.
QString defaultDataFolder(bool nativeSeparators);

// A folder named in the settings as an absolute, clean path: a relative one
// is taken from the home folder, so nothing is ever written into whatever the
// current directory happens to be. Empty stays empty.
QString absoluteSettingsFolder(const QString& folder);

// RGB texts in the current "Colour/rgbFormat".
ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal);
// The file of a library table in the current "ColourLibrary/directory".
QString libraryTablePath(const QString& name);

#endif
