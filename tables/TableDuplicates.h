#ifndef TINTWISE_TABLES_TABLEDUPLICATES_H
#define TINTWISE_TABLES_TABLEDUPLICATES_H

#include <QList>
#include <QVector>

class CColourTable;

// An entry that repeats an earlier one of its table: the same name (letter
// case aside), or a colour closer than the limit by CIEDE2000 (a common
// fault of merged palettes). of is the earlier entry's row.
struct DuplicateEntry
{
    int row = -1;
    int of = -1;
    bool sameName = false;
    double distance = 0.0;
};

constexpr double duplicateColourDistance = 0.5;

// Every entry after the first of its kind, in row order; an entry is listed
// once, by its name when that repeats, else by its closest earlier colour.
QVector<DuplicateEntry> findDuplicateEntries(const CColourTable& table,
                                             double maxDistance = duplicateColourDistance);

#endif
