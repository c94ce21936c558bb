#ifndef TINTWISE_TESTS_TABLES_TABLEENTRIES_H
#define TINTWISE_TESTS_TABLES_TABLEENTRIES_H

#include "tables/CColourTable.h"

#include <QList>

// A copy of every entry of table, in its order, for a test to look through.
inline QList<ColourEntry> tableEntries(const CColourTable& table)
{
    QList<ColourEntry> entries;
    entries.reserve(table.count());
    for (int i = 0; i < table.count(); ++i)
        entries.append(table.entry(i));
    return entries;
}

#endif
