#ifndef TINTWISE_SETTINGS_CAPPSETTINGS_H
#define TINTWISE_SETTINGS_CAPPSETTINGS_H

#include "colour/ColourFormat.h"
#include "colour/ColourTypes.h"
#include "colour/MatchScoring.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <bitset>

// The program's settings: one value per key, read from the store (QSettings
// "Quillmoor", "Tintwise", the platform's native format) when the object is
// made, changed with set(), which says so by changed(key), and written by
// save(). The keys, their texts in the store, defaults and ranges are the
// rows of settings/SettingRows.
//
// save() writes only the keys this object changed, each only when it differs
// from its default (a key set back to its default is removed, so that a later
// default reaches the user), and does so under a lock on the store: two
// instances of the program keep each other's changes.
class CAppSettings : public QObject
{
    Q_OBJECT

public:
    enum Key {
        WorkDirectory,
        RecentFiles,
        DataDefaultDirectory,
        DataDirectory,
        LibraryDefaultDirectory,
        LibraryDirectory,
        SampleCreated,
        SelectedLibrary,
        MaxRecordsDisplay,
        RgbFormat,
        // "Colour/rgbAverage": true averages in RGB.
        AverageInRgb,
        // "Colour/rgbDifference": true scores a match as a percentage.
        ScoreAsPercent,
        ShowStartTip,
        StartTipIndex,
        UseEmbeddedProfiles,
        UpdateEndpoint,
        MainWindowLayout,
        HelpWindowLayout,
        HelpSplitA,
        HelpSplitB,
        // "Layout/tableeditor": the table editor's last size (the rectangle's
        // width and height).
        TableEditorSize,
        KeyCount
    };
    Q_ENUM(Key)

    // Where the values come from and whether save() writes them back.
    enum class Store {
        // Every key at its default; nothing is read or written.
        None,
        // Read from the store, never written (the command line). Empty folder
        // settings read as the default folders, without creating them.
        ReadOnly,
        // Read from the store and written by save().
        ReadWrite,
    };

    // Every key at its default, without a store.
    explicit CAppSettings(QObject* parent = nullptr);
    // fileName names an INI file to use as the store; empty: the program's
    // own store.
    explicit CAppSettings(Store store, const QString& fileName = QString(), QObject* parent = nullptr);
    ~CAppSettings() override;

    QVariant get(Key key) const;
    // Sets key to value, converted to the key's type; emits changed(key) when
    // the value is new. Nothing reaches the store before save().
    void set(Key key, const QVariant& value);

    // The value of key in its type.
    QString text(Key key) const { return get(key).toString(); }
    QStringList list(Key key) const { return get(key).toStringList(); }
    int number(Key key) const { return get(key).toInt(); }
    bool flag(Key key) const { return get(key).toBool(); }
    QRect rect(Key key) const { return get(key).toRect(); }

    // The derived values, typed.
    ColourAveragingMode averagingMode() const;
    MatchUnits matchUnits() const;
    RgbDisplayFormat rgbDisplayFormat() const;

    // Writes the keys changed since the last save (see above). False when the
    // store could not be written; the first such failure is reported by
    // storeNotWritten. Without a store (None, ReadOnly) nothing is written.
    bool save();
    bool hasStore() const { return m_store == Store::ReadWrite; }
    // The store's file; empty without a store.
    QString storeFileName() const { return m_fileName; }

    // The recent-images list: newest first, no duplicates, at most
    // maximumRecentFiles; every change is saved at once.
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);
    void clearRecentFiles();
    static constexpr int maximumRecentFiles = 6;

signals:
    void changed(CAppSettings::Key key);
    // The store could not be written (a full disk, a folder that cannot be
    // made); reported once per object.
    void storeNotWritten(const QString& fileName);

private:
    void setDefaults();
    void readStore();

    Store m_store = Store::None;
    QString m_fileName;
    QVariant m_values[KeyCount];
    std::bitset<KeyCount> m_changed;
    bool m_failureReported = false;
    // The program's own store (organisation and application), not a named file.
    bool m_ownStore = false;
};

#endif
