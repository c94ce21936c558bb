#include "app/CAppSettings.h"

#include "app/AppGlobals.h"
#include "app/CMainWindow.h"
#include "app/WindowLayout.h"
#include "help/HelpWindow.h"
#include "tables/SampleTable.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString keyMainWindow = QStringLiteral("Layout/mainwindow");
const QString keyHelpWindow = QStringLiteral("Layout/helpwindow");
const QString keyHelpSplitA = QStringLiteral("Layout/helpsplitA");
const QString keyHelpSplitB = QStringLiteral("Layout/helpsplitB");
const QString keyWorkDir = QStringLiteral("Directory/workdir");
const QString keyRecentFiles = QStringLiteral("Directory/recentFilesList");
const QString keyDataDefault = QStringLiteral("DataDirectory/dfltDirectory");
const QString keyDataDirectory = QStringLiteral("DataDirectory/directory");
const QString keyLibraryDefault = QStringLiteral("ColourLibrary/dfltDirectory");
const QString keyLibraryDirectory = QStringLiteral("ColourLibrary/directory");
const QString keySampleCreated = QStringLiteral("Sample/created");
const QString keySelectedLibrary = QStringLiteral("ColourLibrary/selected");
const QString keyMaxRecords = QStringLiteral("General/maxRecordsDisplay");
const QString keyRgbFormat = QStringLiteral("Colour/rgbFormat");
const QString keyRgbAverage = QStringLiteral("Colour/rgbAverage");
const QString keyRgbDifference = QStringLiteral("Colour/rgbDifference");
const QString keyShowStartTip = QStringLiteral("General/showStartTip");
const QString keyStartTipIndex = QStringLiteral("General/startTipIndex");

QString firstDocumentsLocation()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return locations.isEmpty() ? QString() : locations.first();
}

// Creates folder with its missing parents unless it is there already.
bool ensureFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkpath(folder);
}

// Creates a default folder; when that fails, says so (message holds %1 for
// the folder) and empties the setting, so the program goes on without it.
void ensureDefaultFolder(QString& folder, const QString& message)
{
    if (ensureFolder(folder))
        return;
    QMessageBox::critical(nullptr, CAppSettings::tr("Tintwise"), message.arg(QDir::toNativeSeparators(folder)),
                          QMessageBox::Ok);
    folder.clear();
}

} // namespace

QString defaultDataFolder(bool nativeSeparators)
{
    const QString documents = firstDocumentsLocation();
    const QString folder = documents.isEmpty() ? applicationDirectory()
                                               : documents + QStringLiteral("/Tintwise");
    return nativeSeparators ? QDir::toNativeSeparators(folder) : folder;
}

CAppSettings::CAppSettings()
{
    settings = new QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));

    workDirectory = settings->value(keyWorkDir, QDir::toNativeSeparators(firstDocumentsLocation())).toString();
    recentFiles = settings->value(keyRecentFiles).toStringList();

    dataDefaultDirectory = settings->value(keyDataDefault).toString();
    if (dataDefaultDirectory.isEmpty())
        dataDefaultDirectory = defaultDataFolder(false);
    dataDirectory = settings->value(keyDataDirectory).toString();

    libraryDefaultDirectory = settings->value(keyLibraryDefault).toString();
    if (libraryDefaultDirectory.isEmpty())
        libraryDefaultDirectory = defaultDataFolder(false) + QStringLiteral("/ColourLibrary");
    libraryDirectory = settings->value(keyLibraryDirectory).toString();

    ensureDataFolders();

    sampleCreated = settings->value(keySampleCreated, false).toBool();
    // Written once per user: a sample table deleted later does not come back,
    // nor does one appear in a library folder chosen later.
    if (!libraryDirectory.isEmpty() && !sampleCreated) {
        const QString path = libraryDirectory + QLatin1Char('/') + sampleTableFileName();
        if (!QFileInfo::exists(path) && writeSampleTable(path))
            sampleCreated = true;
    }

    selectedLibrary = settings->value(keySelectedLibrary).toString();
    maxRecordsDisplay = settings->value(keyMaxRecords, 4).toInt();
    rgbFormat = settings->value(keyRgbFormat, 0).toInt();
    rgbAverage = settings->value(keyRgbAverage, true).toBool();
    rgbDifference = settings->value(keyRgbDifference, true).toBool();
    showStartTip = settings->value(keyShowStartTip, true).toBool();
    startTipIndex = settings->value(keyStartTipIndex, 0).toInt();
}

CAppSettings::~CAppSettings()
{
    delete settings;
}

void CAppSettings::ensureDataFolders()
{
    if (dataDirectory.isEmpty()) {
        ensureDefaultFolder(dataDefaultDirectory,
                            tr("Unable to create the Tintwise Data folder:\n  %1\nPlease ensure that "
                               "the hard drive is neither full nor write-protected.\n\n"));
        dataDirectory = dataDefaultDirectory;
    }
    if (libraryDirectory.isEmpty()) {
        ensureDefaultFolder(libraryDefaultDirectory,
                            tr("Unable to create the Colour Tables folder:\n  %1\nPlease ensure that "
                               "the hard drive is neither full nor write-protected.\n\n"));
        libraryDirectory = libraryDefaultDirectory;
    }
}

void CAppSettings::saveSettings(CMainWindow* mainWindow)
{
    if (mainWindow)
        settings->setValue(keyMainWindow, QRect(mainWindow->pos(), mainWindow->size()));

    // Only a help window opened in this run has a geometry worth keeping.
    QRect helpRect;
    if (helpWindowGeometry(helpRect)) {
        settings->setValue(keyHelpWindow, helpRect);
        const QList<int> sizes = helpSplitterSizes();
        if (sizes.size() >= 2) {
            settings->setValue(keyHelpSplitA, sizes.at(0));
            settings->setValue(keyHelpSplitB, sizes.at(1));
        }
    }

    settings->setValue(keyWorkDir, workDirectory);
    settings->setValue(keyRecentFiles, recentFiles);
    settings->setValue(keySampleCreated, sampleCreated);
    settings->setValue(keyDataDefault, dataDefaultDirectory);
    settings->setValue(keyDataDirectory, dataDirectory);
    settings->setValue(keyLibraryDefault, libraryDefaultDirectory);
    settings->setValue(keyLibraryDirectory, libraryDirectory);
    settings->setValue(keySelectedLibrary, selectedLibrary);
    settings->setValue(keyMaxRecords, maxRecordsDisplay);
    settings->setValue(keyRgbFormat, rgbFormat);
    settings->setValue(keyRgbAverage, rgbAverage);
    settings->setValue(keyRgbDifference, rgbDifference);
    settings->setValue(keyShowStartTip, showStartTip);
    settings->setValue(keyStartTipIndex, startTipIndex);
    settings->sync();
}

QRect CAppSettings::restoreMainWindowLayout(CMainWindow* mainWindow)
{
    return readWindowRect(settings, mainWindow, keyMainWindow, defaultMainWindowRect(primaryScreenGeometry()));
}

void CAppSettings::restoreHelpWindowLayout(CMainWindow* mainWindow, QRect mainRect, QRect& helpRect,
                                           QList<int>& splitterSizes)
{
    // The help window is not built yet, so the main window's minimum size
    // stands in for its own.
    helpRect = readWindowRect(settings, mainWindow, keyHelpWindow, defaultHelpWindowRect(mainRect));
    const int width = helpRect.width();
    splitterSizes.clear();
    splitterSizes.append(settings->value(keyHelpSplitA, width / 5).toInt());
    splitterSizes.append(settings->value(keyHelpSplitB, width - width / 5).toInt());
}

void CAppSettings::addRecentFile(CMainWindow* mainWindow, const QString& path)
{
    recentFiles.removeAll(path);
    recentFiles.prepend(path);
    while (recentFiles.size() > maximumRecentFiles)
        recentFiles.removeLast();
    saveSettings(mainWindow);
}

void CAppSettings::removeRecentFile(CMainWindow* mainWindow, const QString& path)
{
    recentFiles.removeAll(path);
    saveSettings(mainWindow);
}

void CAppSettings::clearRecentFiles(CMainWindow* mainWindow)
{
    recentFiles.clear();
    saveSettings(mainWindow);
}
