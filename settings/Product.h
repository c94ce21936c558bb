#ifndef TINTWISE_SETTINGS_PRODUCT_H
#define TINTWISE_SETTINGS_PRODUCT_H

#include <QString>

// The product name, used to title message boxes and dialogs.
inline QString productName()
{
    return QStringLiteral("Tintwise");
}

// The program's own version. The window title, the new-version check and
// its dialogs' titles are built from it.
constexpr int programMajorVersion = 1;
constexpr int programMinorVersion = 0;
constexpr int programRevision = 0;

// "Tintwise v1.0.0": the product name, " v", the major and minor versions and
// ".0"; it ends the main window's title.
QString productVersionTitle();

// The executable's folder, asked of the application once and cached. The
// default data folder falls back to it; the help collection and the tips
// file lie in it.
QString applicationDirectory();

#endif
