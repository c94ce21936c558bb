#include "app/SettingRows.h"

#include "app/CAppSettings.h"

#include <QDir>

#include <limits>

namespace {

QVariant noText()
{
    return QString();
}

QVariant documentsFolder()
{
    return QDir::toNativeSeparators(firstDocumentsLocation());
}

QVariant noFiles()
{
    return QStringList();
}

} // namespace

const QVector<SettingRow>& settingRows()
{
    static const QVector<SettingRow> rows{
        {QStringLiteral("Directory/workdir"), &CAppSettings::workDirectory, documentsFolder},
        {QStringLiteral("Directory/recentFilesList"), &CAppSettings::recentFiles, noFiles},
        {QStringLiteral("DataDirectory/dfltDirectory"), &CAppSettings::dataDefaultDirectory,
         [] { return QVariant(defaultDataFolder(false)); }},
        {QStringLiteral("DataDirectory/directory"), &CAppSettings::dataDirectory, noText},
        {QStringLiteral("ColourLibrary/dfltDirectory"), &CAppSettings::libraryDefaultDirectory,
         [] { return QVariant(defaultDataFolder(false) + QStringLiteral("/ColourLibrary")); }},
        {QStringLiteral("ColourLibrary/directory"), &CAppSettings::libraryDirectory, noText},
        {QStringLiteral("Sample/created"), &CAppSettings::sampleCreated, [] { return QVariant(false); }},
        {QStringLiteral("ColourLibrary/selected"), &CAppSettings::selectedLibrary, noText},
        {QStringLiteral("General/maxRecordsDisplay"), &CAppSettings::maxRecordsDisplay, [] { return QVariant(4); },
         1, 8},
        {QStringLiteral("Colour/rgbFormat"), &CAppSettings::rgbFormat, [] { return QVariant(0); }, 0, 2},
        {QStringLiteral("Colour/rgbAverage"), &CAppSettings::rgbAverage, [] { return QVariant(true); }},
        {QStringLiteral("Colour/rgbDifference"), &CAppSettings::rgbDifference, [] { return QVariant(true); }},
        {QStringLiteral("General/showStartTip"), &CAppSettings::showStartTip, [] { return QVariant(true); }},
        {QStringLiteral("General/startTipIndex"), &CAppSettings::startTipIndex, [] { return QVariant(0); }, 0,
         std::numeric_limits<int>::max()},
        {QStringLiteral("Colour/useEmbeddedProfiles"), &CAppSettings::useEmbeddedProfiles,
         [] { return QVariant(true); }},
        // The new-version check asks <endpoint>/applications/Tintwise/application_version.php.
        {QStringLiteral("Update/endpoint"), &CAppSettings::updateEndpoint,
         [] { return QVariant(QStringLiteral("https://www.quillmoor.com")); }},
    };
    return rows;
}

const SettingRow* settingRow(const QString& key)
{
    for (const SettingRow& row : settingRows()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

QVariant settingDefault(const QString& key)
{
    const SettingRow* row = settingRow(key);
    return row ? row->defaultValue() : QVariant();
}
