// Placeholder until the reader and writer land.
#include "tables/ColourTableFile.h"

#include "tables/CColourTable.h"

int readColourTable(QIODevice&, CColourTable&, int*) { return 2; }
bool writeColourTable(QIODevice&, const CColourTable&) { return false; }
bool loadTableWithMessages(CColourTable*, QWidget*, const QString&, const QString&) { return false; }
QString libraryTablePath(const QString& name, const QString& libraryDirectory)
{
    return libraryDirectory + QLatin1Char('/') + name + QStringLiteral(".clrtable");
}
int CColourTable::load(const QString&, int*) { return 1; }
bool CColourTable::save(QWidget*, const QString&, bool) { return false; }
