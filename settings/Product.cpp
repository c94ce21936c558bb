#include "settings/Product.h"

#include <QCoreApplication>

QString productVersionTitle()
{
    return productName() + QStringLiteral(" v%1.%2").arg(programMajorVersion).arg(programMinorVersion)
           + QStringLiteral(".0");
}

QString applicationDirectory()
{
    // Asked once: the answer cannot change during a run, and later callers
    // may run after the application has started tearing down.
    static QString directory;
    if (directory.isEmpty())
        directory = QCoreApplication::applicationDirPath();
    return directory;
}
