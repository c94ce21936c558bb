#ifndef TINTWISE_TABLES_TABLEMATCHING_H
#define TINTWISE_TABLES_TABLEMATCHING_H

#include "colour/MatchRanking.h"
#include "colour/MatchScoring.h"

#include <QList>
#include <QString>

#include <memory>

class CColourTable;
class CMatchResults;
struct PreparedMatchEntries;

// A library table prepared for matching: its names and colours copied once
// (the names share their text with the table), and its L*a*b* values held
// once, ordered by lightness for the scoring kernel. Results share these
// copies, so they stay valid when the table is changed or reloaded; prepare it
// again after a change to match against the new entries.
class CPreparedMatchTable
{
public:
    CPreparedMatchTable();
    explicit CPreparedMatchTable(const CColourTable& table);

    int count() const;
    // The rows that listed keeps of a ranking of every entry by deltaE2000
    // (entry first) against sample, found by scoring only the entries whose
    // lightness lets them make the list. A large table is searched on all
    // cores unless threads is One, as for a caller that runs one match per core.
    CMatchResults matchListed(const LabColour& sample, const ListedRows& listed,
                              ScoringThreads threads = ScoringThreads::Spread) const;

private:
    std::shared_ptr<const PreparedMatchEntries> m_entries;
};

// The listed rows of one match, smallest difference first. A row becomes a
// MatchResult only when asked for; no record is made for the other entries.
class CMatchResults
{
public:
    CMatchResults();

    // The number of listed rows.
    int count() const { return static_cast<int>(m_ranking.rows().size()); }
    bool isEmpty() const { return m_ranking.rows().empty(); }

    MatchResult at(int row) const;
    const QString& name(int row) const;
    const RgbColour& colour(int row) const;
    float deltaE(int row) const { return rankedRow(row).deltaE; }
    // The row's entry, as an index into the table it was prepared from.
    int entryIndex(int row) const { return rankedRow(row).index; }
    QList<MatchResult> toList() const;

private:
    friend class CPreparedMatchTable;
    CMatchResults(std::shared_ptr<const PreparedMatchEntries> entries, MatchRanking ranking);
    const RankedEntry& rankedRow(int row) const { return m_ranking.rows()[static_cast<std::size_t>(row)]; }

    std::shared_ptr<const PreparedMatchEntries> m_entries;
    MatchRanking m_ranking;
};

#endif
