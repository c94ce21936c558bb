#include "settings/CAppSettings.h"

#include "settings/SettingRows.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <memory>

namespace {

const QString organisationName = QStringLiteral("Quillmoor");
const QString storeApplicationName = QStringLiteral("Tintwise");

// How long a save waits for another instance's save to finish. A lock left by
// a process that died is taken over (QLockFile's stale-lock rule).
constexpr int lockWaitMilliseconds = 5000;

// A value set by the program, held as its row's type; numbers to their range.
QVariant typedValue(const SettingRow& row, const QVariant& value)
{
    if (row.type == SettingType::Text || row.type == SettingType::Folder)
        return value.toString();
    return settingFromStore(row, value);
}

} // namespace

CAppSettings::CAppSettings(QObject* parent)
    : QObject(parent)
{
    setDefaults();
}

CAppSettings::CAppSettings(Store store, const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_fileName(fileName)
{
    setDefaults();
    if (m_store == Store::None)
        return;
    readStore();
    if (m_store == Store::ReadOnly) {
        // The folders the program would create, without creating them.
        if (text(DataDirectory).isEmpty())
            m_values[DataDirectory] = m_values[DataDefaultDirectory];
        if (text(LibraryDirectory).isEmpty())
            m_values[LibraryDirectory] = m_values[LibraryDefaultDirectory];
    }
}

CAppSettings::~CAppSettings() = default;

void CAppSettings::setDefaults()
{
    // changed(key) carries the key through queued connections and spies.
    static const int keyType = qRegisterMetaType<CAppSettings::Key>();
    Q_UNUSED(keyType)
    for (int key = 0; key < KeyCount; ++key)
        m_values[key] = settingDefault(Key(key));
}

void CAppSettings::readStore()
{
    std::unique_ptr<QSettings> store;
    if (m_fileName.isEmpty()) {
        store = std::make_unique<QSettings>(organisationName, storeApplicationName);
        m_fileName = store->fileName();
        m_ownStore = true;
    } else {
        store = std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
    }
    for (int key = 0; key < KeyCount; ++key) {
        const SettingRow& row = settingRow(Key(key));
        if (store->contains(row.name))
            m_values[key] = settingFromStore(row, store->value(row.name));
    }
    QStringList recent = list(RecentFiles);
    while (recent.size() > maximumRecentFiles)
        recent.removeLast();
    m_values[RecentFiles] = recent;
    // An empty default folder is no folder: the row's default stands in.
    for (const Key key : {DataDefaultDirectory, LibraryDefaultDirectory}) {
        if (text(key).isEmpty())
            m_values[key] = settingDefault(key);
    }
}

QVariant CAppSettings::get(Key key) const
{
    return m_values[key];
}

void CAppSettings::set(Key key, const QVariant& value)
{
    const QVariant typed = typedValue(settingRow(key), value);
    if (typed == m_values[key])
        return;
    m_values[key] = typed;
    m_changed.set(key);
    emit changed(key);
}

ColourAveragingMode CAppSettings::averagingMode() const
{
    return averagingModeFromSetting(flag(AverageInRgb));
}

MatchUnits CAppSettings::matchUnits() const
{
    return matchUnitsFromSetting(flag(ScoreAsPercent));
}

RgbDisplayFormat CAppSettings::rgbDisplayFormat() const
{
    return RgbDisplayFormat(number(RgbFormat));
}

bool CAppSettings::save()
{
    if (m_store != Store::ReadWrite || m_changed.none())
        return true;

    // The lock is a file beside the store, so its folder must exist first
    // (QSettings would make it only when it writes). QSettings takes
    // "<store>.lock" for itself during sync(), so this one is named apart.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QLockFile lock(m_fileName + QStringLiteral(".save-lock"));
    // Without the lock (a folder that cannot be written) the write is tried
    // all the same: it either works or is reported below.
    const bool locked = lock.tryLock(lockWaitMilliseconds);

    {
        // A store opened now holds what other instances wrote since this one
        // read; sync() merges only the keys set or removed here into it.
        std::unique_ptr<QSettings> store = m_ownStore
                                               ? std::make_unique<QSettings>(organisationName, storeApplicationName)
                                               : std::make_unique<QSettings>(m_fileName, QSettings::IniFormat);
        for (int key = 0; key < KeyCount; ++key) {
            if (!m_changed.test(key))
                continue;
            const SettingRow& row = settingRow(Key(key));
            const QVariant fallback = row.defaultValue();
            if (fallback.isValid() && m_values[key] == fallback)
                store->remove(row.name);
            else
                store->setValue(row.name, m_values[key]);
        }
        store->sync();
        if (store->status() != QSettings::NoError) {
            if (locked)
                lock.unlock();
            // The changes stay marked, so a later save tries them again.
            if (!m_failureReported) {
                m_failureReported = true;
                emit storeNotWritten(m_fileName);
            }
            return false;
        }
    }
    if (locked)
        lock.unlock();
    m_changed.reset();
    return true;
}

void CAppSettings::addRecentFile(const QString& path)
{
    QStringList files = list(RecentFiles);
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > maximumRecentFiles)
        files.removeLast();
    set(RecentFiles, files);
    save();
}

void CAppSettings::removeRecentFile(const QString& path)
{
    QStringList files = list(RecentFiles);
    files.removeAll(path);
    set(RecentFiles, files);
    save();
}

void CAppSettings::clearRecentFiles()
{
    set(RecentFiles, QStringList());
    save();
}
