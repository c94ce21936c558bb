#ifndef TINTWISE_SETTINGS_SETTINGSFOLDERS_H
#define TINTWISE_SETTINGS_SETTINGSFOLDERS_H

#include <QString>

// The first Documents location; empty when the platform has none.
QString firstDocumentsLocation();

// The first Documents location + "/Tintwise", or the application directory
// when the platform has no Documents location.
QString defaultDataFolder(bool nativeSeparators);

// A folder named in the settings as an absolute, clean path: a relative one
// is taken from the home folder, so nothing is ever written into whatever the
// current directory happens to be. Empty stays empty.
QString absoluteSettingsFolder(const QString& folder);

#endif
