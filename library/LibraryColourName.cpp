#include "library/LibraryColourName.h"

#include "tables/ColourTableFile.h"

#include <QCoreApplication>

QString libraryColourNameRefusal(const QString& name)
{
    if (colourNameFitsFile(name))
        return QString();
    return QCoreApplication::translate("LibraryColourName",
                                       "A colour name cannot contain \"#\": the table file would keep only the part "
                                       "before it.\nPlease choose another name.");
}
