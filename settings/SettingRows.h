#ifndef TINTWISE_SETTINGS_SETTINGROWS_H
#define TINTWISE_SETTINGS_SETTINGROWS_H

#include "settings/CAppSettings.h"

#include <QString>
#include <QVariant>

// How a key's value is held and read from the store.
enum class SettingType {
    Text,
    // A folder: read as an absolute path (a relative one from home).
    Folder,
    TextList,
    Integer,
    Flag,
    Rectangle,
};

// What a stored number outside a row's range reads as.
enum class OutOfRange {
    // The nearest end of the range.
    Nearest,
    // The range's maximum: "Colour/rgbFormat" counts every value other than
    // 0 (integer) and 1 (decimal) as hex, as the formatting does.
    Maximum,
};

// One settings key: its text in the store, type, default and, for numbers,
// the range a stored value is held to. Reading, writing and the
// configuration dialog's Reset all walk the same rows, so a default is
// written down once.
struct SettingRow
{
    CAppSettings::Key key;
    QString name;
    SettingType type;
    // The default; a function because some (the Documents folder) depend on
    // the machine. An invalid QVariant: no default, the key is always written.
    QVariant (*defaultValue)();
    int minimum = 0;
    int maximum = 0;
    OutOfRange outOfRange = OutOfRange::Nearest;
};

// The row of key (every key has one).
const SettingRow& settingRow(CAppSettings::Key key);

// The default of key.
QVariant settingDefault(CAppSettings::Key key);

// A value from the store as the row's type, as its user meant it: a number
// held to the row's range (not a number at all: the default), a text that
// QSettings split at an unquoted comma joined again, a folder made absolute.
QVariant settingFromStore(const SettingRow& row, const QVariant& stored);

#endif
