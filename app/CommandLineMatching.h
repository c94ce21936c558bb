#ifndef TINTWISE_APP_COMMANDLINEMATCHING_H
#define TINTWISE_APP_COMMANDLINEMATCHING_H

#include "app/CommandLineOutput.h"
#include "colour/ColourTypes.h"
#include "tables/LibraryMatching.h"
#include "tables/TableMatching.h"

#include <QList>
#include <QVector>

class CColourTable;

// A library table, or every table of the library, made ready for many
// matches: their L*a*b* values taken once, so each query only scores and
// selects.
class PreparedMatchTable
{
public:
    explicit PreparedMatchTable(const CColourTable& table) : m_prepared(table) {}
    // Every table of library at once; each row then names its table.
    explicit PreparedMatchTable(const CLibraryTables* library) : m_library(library) {}

    bool namesRowTables() const { return m_library != nullptr; }
    // Fills report.rows (and report.rowTables) with the rows listed lists
    // for report.query; threads as for CPreparedMatchTable::matchListed.
    void fill(MatchReport& report, const ListedRows& listed,
              ScoringThreads threads = ScoringThreads::Spread) const;

    // Fills the rows of every report, the queries spread over the cores.
    void answer(QVector<MatchReport>& reports, const ListedRows& listed) const;

private:
    CPreparedMatchTable m_prepared;
    const CLibraryTables* m_library = nullptr;
};

#endif
