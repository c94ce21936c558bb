#ifndef TINTWISE_COLOUR_MATCHRANKING_H
#define TINTWISE_COLOUR_MATCHRANKING_H

#include <cstddef>
#include <utility>
#include <vector>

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

// Whether one match may spread its scoring over the cores: One for a caller
// that already runs one match per core.
enum class ScoringThreads { Spread, One };

// The listed rows of a match in rank order: smallest difference first, equal
// differences in table order, entries without a difference (NaN, from a
// hand-edited component far outside 0..1) last, given +infinity.
class MatchRanking
{
public:
    MatchRanking() = default;
    explicit MatchRanking(std::vector<RankedEntry> rows) : m_rows(std::move(rows)) {}

    const std::vector<RankedEntry>& rows() const { return m_rows; }

private:
    std::vector<RankedEntry> m_rows;
};

#endif
