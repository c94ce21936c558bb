#include "library/LibraryColourName.h"

#include "tables/ColourTableFile.h"

#include <QCoreApplication>

QString libraryColourName(const QString& typed)
{
    QString name = typed.trimmed();
    name.replace(QLatin1Char(','), QLatin1Char(';'));
    return name;
}

QString libraryColourNameRefusal(const QString& name)
{
    if (colourNameFitsFile(name))
        return QString();
    return QCoreApplication::translate("LibraryColourName",
                                       "A colour name cannot contain \"#\": the table file would keep only the part "
                                       "before it.\nPlease choose another name.");
}
