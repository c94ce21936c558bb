#include "app/CAppSettings.h"

#include "app/AppGlobals.h"
#include "app/SettingRows.h"
#include "app/WindowLayout.h"
#include "help/HelpWindow.h"
#include "tables/ColourTableFile.h"
#include "tables/RegularFile.h"
#include "tables/SampleTable.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <type_traits>

namespace {

const QString keyMainWindow = QStringLiteral("Layout/mainwindow");
const QString keyHelpWindow = QStringLiteral("Layout/helpwindow");
const QString keyHelpSplitA = QStringLiteral("Layout/helpsplitA");
const QString keyHelpSplitB = QStringLiteral("Layout/helpsplitB");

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

// A number from the store held to its row's range; a value that is no
// number at all gives the default.
int storedInteger(const QVariant& value, const SettingRow& row)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return row.defaultValue().toInt();
    return int(std::clamp<qlonglong>(number, row.minimum, row.maximum));
}

} // namespace

QString firstDocumentsLocation()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return locations.isEmpty() ? QString() : locations.first();
}

QString defaultDataFolder(bool nativeSeparators)
{
    const QString documents = firstDocumentsLocation();
    const QString folder = documents.isEmpty() ? applicationDirectory()
                                               : documents + QStringLiteral("/Tintwise");
    return nativeSeparators ? QDir::toNativeSeparators(folder) : folder;
}

QString absoluteSettingsFolder(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    return QDir::cleanPath(QDir::home().absoluteFilePath(QDir::fromNativeSeparators(folder)));
}

CAppSettings::CAppSettings()
{
    setDefaults();
    settings = new QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    readStore();
    readFolders();
    ensureDataFolders();
    writeSampleTableOnce();
}

CAppSettings::CAppSettings(StoreOnlyRead)
{
    setDefaults();
    settings = new QSettings(QStringLiteral("Quillmoor"), QStringLiteral("Tintwise"));
    readStore();
    readFolders();
    // The folders the program would create, without creating them.
    if (dataDirectory.isEmpty())
        dataDirectory = dataDefaultDirectory;
    if (libraryDirectory.isEmpty())
        libraryDirectory = libraryDefaultDirectory;
    delete settings;
    settings = nullptr;
}

CAppSettings::CAppSettings(DefaultsOnly)
{
    setDefaults();
}

CAppSettings::~CAppSettings()
{
    delete settings;
}

void CAppSettings::setDefaults()
{
    for (const SettingRow& row : settingRows()) {
        std::visit(
            [this, &row](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                this->*member = row.defaultValue().template value<T>();
            },
            row.member);
    }
}

void CAppSettings::readStore()
{
    for (const SettingRow& row : settingRows()) {
        if (!settings->contains(row.key))
            continue;
        const QVariant value = settings->value(row.key);
        std::visit(
            [this, &row, &value](auto member) {
                using T = std::remove_reference_t<decltype(this->*member)>;
                if constexpr (std::is_same_v<T, int>)
                    this->*member = storedInteger(value, row);
                else if constexpr (std::is_same_v<T, QStringList>)
                    this->*member = value.toStringList();
                else
                    this->*member = value.template value<T>();
            },
            row.member);
    }
}

void CAppSettings::readFolders()
{
    while (recentFiles.size() > maximumRecentFiles)
        recentFiles.removeLast();
    dataDefaultDirectory = absoluteSettingsFolder(dataDefaultDirectory);
    dataDirectory = absoluteSettingsFolder(dataDirectory);
    libraryDefaultDirectory = absoluteSettingsFolder(libraryDefaultDirectory);
    libraryDirectory = absoluteSettingsFolder(libraryDirectory);
    if (dataDefaultDirectory.isEmpty())
        dataDefaultDirectory = settingDefault(QStringLiteral("DataDirectory/dfltDirectory")).toString();
    if (libraryDefaultDirectory.isEmpty())
        libraryDefaultDirectory = settingDefault(QStringLiteral("ColourLibrary/dfltDirectory")).toString();
}

void CAppSettings::writeSampleTableOnce()
{
    // Written once per user: a sample table deleted later does not come back,
    // nor does one appear in a library folder chosen later. Anything already
    // bearing the name, even a link to nowhere, is left alone: writing through
    // a link would put the table wherever it points.
    if (libraryDirectory.isEmpty() || sampleCreated)
        return;
    const QString path = libraryDirectory + QLatin1Char('/') + sampleTableFileName();
    if (!pathTaken(path) && writeSampleTable(path))
        sampleCreated = true;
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

void CAppSettings::saveSettings(const QWidget* mainWindow)
{
    if (!settings)
        return;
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

    for (const SettingRow& row : settingRows())
        std::visit([this, &row](auto member) { settings->setValue(row.key, this->*member); }, row.member);
    settings->sync();
}

QRect CAppSettings::restoreMainWindowLayout(const QWidget* mainWindow)
{
    return readWindowRect(settings, mainWindow, keyMainWindow, defaultMainWindowRect(primaryScreenGeometry()));
}

void CAppSettings::restoreHelpWindowLayout(const QWidget* mainWindow, QRect mainRect, QRect& helpRect,
                                           QList<int>& splitterSizes)
{
    // The help window is not built yet, so the main window's minimum size
    // stands in for its own.
    helpRect = readWindowRect(settings, mainWindow, keyHelpWindow, defaultHelpWindowRect(mainRect));
    const int width = helpRect.width();
    splitterSizes.clear();
    const int first = settings ? settings->value(keyHelpSplitA, width / 5).toInt() : width / 5;
    const int second = settings ? settings->value(keyHelpSplitB, width - width / 5).toInt() : width - width / 5;
    // Hand-edited sizes are held to the window, so the splitter always shows both panes.
    splitterSizes.append(std::clamp(first, 0, std::max(width, 0)));
    splitterSizes.append(std::clamp(second, 0, std::max(width, 0)));
}

void CAppSettings::addRecentFile(const QWidget* mainWindow, const QString& path)
{
    recentFiles.removeAll(path);
    recentFiles.prepend(path);
    while (recentFiles.size() > maximumRecentFiles)
        recentFiles.removeLast();
    saveSettings(mainWindow);
}

void CAppSettings::removeRecentFile(const QWidget* mainWindow, const QString& path)
{
    recentFiles.removeAll(path);
    saveSettings(mainWindow);
}

void CAppSettings::clearRecentFiles(const QWidget* mainWindow)
{
    recentFiles.clear();
    saveSettings(mainWindow);
}

ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal)
{
    return formatRgbComponents(colour, decimals, forceDecimal, appSettings().rgbFormat);
}

QString libraryTablePath(const QString& name)
{
    return libraryTablePath(name, appSettings().libraryDirectory);
}
