#include "settings/SettingRows.h"

#include "settings/SettingsFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <algorithm>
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

QVariant noDefault()
{
    return QVariant();
}

using Key = CAppSettings::Key;

// In the order of the keys; settingRow() checks it.
const QVector<SettingRow>& rows()
{
    static const QVector<SettingRow> table{
        {Key::WorkDirectory, QStringLiteral("Directory/workdir"), SettingType::Text, documentsFolder},
        {Key::RecentFiles, QStringLiteral("Directory/recentFilesList"), SettingType::TextList, noFiles},
        {Key::DataDefaultDirectory, QStringLiteral("DataDirectory/dfltDirectory"), SettingType::Folder,
         [] { return QVariant(defaultDataFolder(false)); }},
        {Key::DataDirectory, QStringLiteral("DataDirectory/directory"), SettingType::Folder, noText},
        {Key::LibraryDefaultDirectory, QStringLiteral("ColourLibrary/dfltDirectory"), SettingType::Folder,
         [] { return QVariant(defaultDataFolder(false) + QStringLiteral("/ColourLibrary")); }},
        {Key::LibraryDirectory, QStringLiteral("ColourLibrary/directory"), SettingType::Folder, noText},
        {Key::SampleCreated, QStringLiteral("Sample/created"), SettingType::Flag, [] { return QVariant(false); }},
        {Key::SelectedLibrary, QStringLiteral("ColourLibrary/selected"), SettingType::Text, noText},
        {Key::MaxRecordsDisplay, QStringLiteral("General/maxRecordsDisplay"), SettingType::Integer,
         [] { return QVariant(4); }, 1, 8},
        {Key::RgbFormat, QStringLiteral("Colour/rgbFormat"), SettingType::Integer, [] { return QVariant(0); }, 0, 2,
         OutOfRange::Maximum},
        {Key::AverageInRgb, QStringLiteral("Colour/rgbAverage"), SettingType::Flag, [] { return QVariant(true); }},
        {Key::ScoreAsPercent, QStringLiteral("Colour/rgbDifference"), SettingType::Flag, [] { return QVariant(true); }},
        {Key::ShowStartTip, QStringLiteral("General/showStartTip"), SettingType::Flag, [] { return QVariant(true); }},
        {Key::StartTipIndex, QStringLiteral("General/startTipIndex"), SettingType::Integer, [] { return QVariant(0); },
         0, std::numeric_limits<int>::max()},
        {Key::UseEmbeddedProfiles, QStringLiteral("Colour/useEmbeddedProfiles"), SettingType::Flag,
         [] { return QVariant(true); }},
        // The new-version check asks <endpoint>/applications/Tintwise/application_version.php.
        {Key::UpdateEndpoint, QStringLiteral("Update/endpoint"), SettingType::Text,
         [] { return QVariant(QStringLiteral("https://www.quillmoor.com")); }},
        // The window layouts have defaults that depend on the screen and the
        // main window; the windows derive them (app/WindowLayout).
        {Key::MainWindowLayout, QStringLiteral("Layout/mainwindow"), SettingType::Rectangle, noDefault},
        {Key::HelpWindowLayout, QStringLiteral("Layout/helpwindow"), SettingType::Rectangle, noDefault},
        {Key::HelpSplitA, QStringLiteral("Layout/helpsplitA"), SettingType::Integer, noDefault,
         std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {Key::HelpSplitB, QStringLiteral("Layout/helpsplitB"), SettingType::Integer, noDefault,
         std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        // Its default depends on the screen; the editor derives it.
        {Key::TableEditorSize, QStringLiteral("Layout/tableeditor"), SettingType::Rectangle, noDefault},
    };
    return table;
}

// QSettings splits a text at every comma that is not inside quotes and drops
// the blanks around it, so a hand-written "/home/me/Paints, Inks" reads as two
// texts. Joined again, it is the one path it was: with ", " or "," between
// the parts, whichever names something that exists (", " when neither does).
QString joinedText(const QStringList& parts)
{
    const QString spaced = parts.join(QStringLiteral(", "));
    const QString tight = parts.join(QLatin1Char(','));
    if (!QFileInfo::exists(QDir::fromNativeSeparators(spaced)) && QFileInfo::exists(QDir::fromNativeSeparators(tight)))
        return tight;
    return spaced;
}

QString storedText(const QVariant& stored)
{
    // userType() is the meta type's id in Qt 5 and Qt 6 alike.
    const bool isList = stored.userType() == QMetaType::QStringList;
    return isList ? joinedText(stored.toStringList()) : stored.toString();
}

} // namespace

const SettingRow& settingRow(CAppSettings::Key key)
{
    const SettingRow& row = rows().at(int(key));
    Q_ASSERT(row.key == key);
    return row;
}

QVariant settingDefault(CAppSettings::Key key)
{
    return settingRow(key).defaultValue();
}

QVariant settingFromStore(const SettingRow& row, const QVariant& stored)
{
    switch (row.type) {
    case SettingType::Text:
        return storedText(stored);
    case SettingType::Folder:
        return absoluteSettingsFolder(storedText(stored));
    case SettingType::TextList:
        return stored.toStringList();
    case SettingType::Flag:
        return stored.toBool();
    case SettingType::Rectangle:
        return stored.toRect();
    case SettingType::Integer:
        break;
    }
    bool ok = false;
    const qlonglong number = stored.toLongLong(&ok);
    if (!ok) {
        const QVariant fallback = row.defaultValue();
        return fallback.isValid() ? fallback : QVariant(0);
    }
    if (row.outOfRange == OutOfRange::Maximum && (number < row.minimum || number > row.maximum))
        return row.maximum;
    return int(std::clamp<qlonglong>(number, row.minimum, row.maximum));
}
