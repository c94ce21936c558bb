#include "app/CommandLineMatching.h"

#include <QtConcurrent>

void PreparedMatchTable::fill(MatchReport& report, const ListedRows& listed, ScoringThreads threads) const
{
    if (!m_library) {
        report.rows = m_prepared.matchListed(report.query.lab, listed, threads).toList();
        return;
    }
    report.rows.clear();
    report.rowTables.clear();
    for (const LibraryMatchRow& row : m_library->match(report.query.lab, listed)) {
        report.rows.append(row.result);
        report.rowTables.append(row.tableName);
    }
}

void PreparedMatchTable::answer(QVector<MatchReport>& reports, const ListedRows& listed) const
{
    // One query a core, each query's match on its own core.
    QtConcurrent::blockingMap(reports,
                              [this, &listed](MatchReport& report) { fill(report, listed, ScoringThreads::One); });
}
