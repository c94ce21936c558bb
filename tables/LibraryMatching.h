#ifndef TINTWISE_TABLES_LIBRARYMATCHING_H
#define TINTWISE_TABLES_LIBRARYMATCHING_H

#include "colour/MatchRanking.h"
#include "colour/MatchScoring.h"
#include "tables/TableMatching.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVector>

#include <memory>

// One row of a match against every table of the library: the entry and the
// table it belongs to.
struct LibraryMatchRow
{
    MatchResult result;
    QString tableName;
};

// The rows of each table's own listing (best first), merged into one listing
// by the same rule: smallest difference first, equal differences in the order
// of the tables and then of their rows. Each table's listing holds every row
// of that table that the merged listing can hold, so no table is scored twice.
QList<LibraryMatchRow> mergeListings(const QVector<QList<MatchResult>>& perTable, const QStringList& tableNames,
                                     const ListedRows& listed);

// Every library table of a folder, prepared for matching and kept while its
// file is unchanged (the same size and time of change), so that a match
// against all of them prepares only what changed since the last.
class CLibraryTables
{
public:
    struct Problem
    {
        QString tableName;
        QString reason;
    };

    // Reads the folder's tables anew where their files changed, dropping those
    // gone; a table that cannot be read is left out, and said in problems().
    void refresh(const QString& libraryDirectory);

    int count() const { return m_tables.size(); }
    QStringList names() const;
    const QVector<Problem>& problems() const { return m_problems; }
    // How many tables the last refresh had to read (the others were kept).
    int readByLastRefresh() const { return m_readByLastRefresh; }

    // The listed rows for sample over every table, the tables matched on
    // several cores at once.
    QList<LibraryMatchRow> match(const LabColour& sample, const ListedRows& listed) const;

private:
    struct Table
    {
        QString path;
        QString name;
        qint64 size = -1;
        QDateTime modified;
        std::shared_ptr<const CPreparedMatchTable> prepared;
    };

    QString m_directory;
    QVector<Table> m_tables;
    QVector<Problem> m_problems;
    int m_readByLastRefresh = 0;
};

#endif
