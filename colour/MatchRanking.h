#ifndef TINTWISE_COLOUR_MATCHRANKING_H
#define TINTWISE_COLOUR_MATCHRANKING_H

#include "colour/ColourTypes.h"
#include "colour/LabArrays.h"

#include <cstddef>
#include <vector>

class LightnessIndex;

// One ranked row: the entry's index in table order and its difference.
struct RankedEntry
{
    int index = 0;
    float deltaE = 0.0f;
};

// How many rows of a ranking are listed.
class ListedRows
{
public:
    // The match command's rule (isResultListed): at least minimumCount rows,
    // then further rows while Delta E is below 2.5, up to 32 rows in all.
    static ListedRows listingRule(int minimumCount);
    // The first count rows, or every entry of a smaller table.
    static ListedRows first(int count);
    // Every entry.
    static ListedRows all();

    // The most rows that can be listed: how many the selection keeps.
    std::size_t capacity() const { return m_capacity; }
    // How many of ranked (the first capacity() rows of a ranking, or all of a
    // smaller table) are listed.
    int listedCount(const std::vector<RankedEntry>& ranked) const;

private:
    ListedRows(bool rule, int minimumCount, std::size_t capacity);

    bool m_rule;
    int m_minimumCount;
    std::size_t m_capacity;
};

enum class ScoringThreads;

// The result of scoring every entry of a table against one sample: the
// differences, one per entry in table order, in one contiguous array, and the
// listed rows in rank order.
class MatchRanking
{
public:
    // Table order; an entry without a difference (NaN, from a hand-edited
    // component far outside 0..1) is given +infinity, so it ranks last.
    const std::vector<float>& differences() const { return m_differences; }
    // Smallest difference first; equal differences in table order.
    const std::vector<RankedEntry>& rows() const { return m_rows; }

private:
    friend MatchRanking rankEntries(const LabArrays& entries, const LabColour& sample, const ListedRows& listed,
                                    ScoringThreads threads);
    friend MatchRanking rankNearestEntries(const LightnessIndex& index, const LabColour& sample,
                                           const ListedRows& listed);

    std::vector<float> m_differences;
    std::vector<RankedEntry> m_rows;
};

// Whether rankEntries may spread a large table over the cores.
enum class ScoringThreads { Spread, One };


// Scores every entry against sample with deltaE2000 (entry first) and selects
// the listed rows without sorting the rest: the same rows in the same order as
// a full sort by difference would give (ties in table order, NaN last). A
// table of more than a few thousand entries is split over the cores (the
// global thread pool and the calling thread) unless threads is One, as for a
// caller that already runs one match per core.
MatchRanking rankEntries(const LabArrays& entries, const LabColour& sample, const ListedRows& listed,
                         ScoringThreads threads = ScoringThreads::Spread);

#endif
