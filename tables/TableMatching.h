#ifndef TINTWISE_TABLES_TABLEMATCHING_H
#define TINTWISE_TABLES_TABLEMATCHING_H

#include "colour/MatchRanking.h"
#include "colour/MatchScoring.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CColourTable;
class CMatchResults;
struct PreparedMatchEntries;

// A library table prepared for matching: its names and colours copied once
// (the names share their text with the table), and its L*a*b* values held as
// arrays for the scoring kernel. Results share these copies, so they stay
// valid when the table is changed or reloaded; prepare it again after a change
// to match against the new entries.
class CPreparedMatchTable
{
public:
    CPreparedMatchTable();
    explicit CPreparedMatchTable(const CColourTable& table);

    int count() const;
    // Scores every entry against sample (converted with rgbToLab) with
    // deltaE2000, entry first, and keeps the rows that listed asks for. A large
    // table is scored on all cores unless threads is One (rankEntries).
    CMatchResults match(const RgbColour& sample, const ListedRows& listed,
                        ScoringThreads threads = ScoringThreads::Spread) const;
    CMatchResults matchLab(const LabColour& sample, const ListedRows& listed,
                           ScoringThreads threads = ScoringThreads::Spread) const;
    // The same listed rows, found by scoring only the entries whose lightness
    // lets them make the list: far faster on a large table when few rows are
    // listed. The results hold no differences() of the other entries.
    CMatchResults matchListed(const LabColour& sample, const ListedRows& listed) const;

private:
    std::shared_ptr<const PreparedMatchEntries> m_entries;
};

// The listed rows of one match, smallest difference first, and the
// differences of every entry. A row becomes a MatchResult only when asked
// for; no record is made for the other entries.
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

    // Every entry's difference in table order (NaN given as +infinity).
    const std::vector<float>& differences() const { return m_ranking.differences(); }

private:
    friend class CPreparedMatchTable;
    CMatchResults(std::shared_ptr<const PreparedMatchEntries> entries, MatchRanking ranking);
    const RankedEntry& rankedRow(int row) const { return m_ranking.rows()[static_cast<std::size_t>(row)]; }

    std::shared_ptr<const PreparedMatchEntries> m_entries;
    MatchRanking m_ranking;
};

// Scores every entry of table against sample with deltaE2000 (entry first) and
// returns a record for every entry, sorted by difference, smallest first
// (equal differences in no particular order). The caller owns the records.
// CPreparedMatchTable does the same work without a record per entry.
QList<MatchResult*> scoreTable(const CColourTable& table, const RgbColour& sample);

#endif
