#ifndef TINTWISE_APP_SETTINGROWS_H
#define TINTWISE_APP_SETTINGROWS_H

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <variant>

class CAppSettings;

// The member of CAppSettings that a settings key fills.
using SettingMember = std::variant<QString CAppSettings::*, QStringList CAppSettings::*, int CAppSettings::*,
                                   bool CAppSettings::*>;

// One settings key: where it lives in memory, its default and, for numbers,
// the range a value read from the store is held to. Reading, writing and the
// configuration dialog's Reset all walk the same rows, so a default is
// written down once.
struct SettingRow
{
    QString key;
    SettingMember member;
    // The default; a function because some (the Documents folder) depend on
    // the machine.
    QVariant (*defaultValue)();
    int minimum = 0;
    int maximum = 0;
};

// Every key kept in memory, in the order the store is read and written.
// The window layouts ("Layout/...") are read where the windows are placed.
const QVector<SettingRow>& settingRows();

// The row of key; null for a key that has no row.
const SettingRow* settingRow(const QString& key);

// The default of key (an invalid QVariant for a key without a row).
QVariant settingDefault(const QString& key);

#endif
