#ifndef TINTWISE_COLOUR_RANKSELECTOR_H
#define TINTWISE_COLOUR_RANKSELECTOR_H

#include "colour/MatchRanking.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Keeps the keep smallest of the differences offered to it, ranked by
// difference and then by index, without sorting the others: a candidate
// enters only while it beats the keep-th best seen so far, and the candidates
// are cut back to keep whenever they fill their buffer. Each part of a table
// scored on its own thread has one; merge() joins them.
class RankSelector
{
public:
    explicit RankSelector(std::size_t keep);

    // differences[i] belongs to entry firstIndex + i; none may be NaN.
    void offer(const float* differences, std::size_t firstIndex, std::size_t count);
    // Takes in the candidates of a selector of later entries.
    void merge(const RankSelector& later);
    // The kept rows, ranked; differences is the whole table's array.
    std::vector<RankedEntry> takeRanked(const float* differences);

private:
    void shrink();

    std::size_t m_keep;
    std::size_t m_limit;
    // (rankKey(d) << 32) | index: one unique key orders by difference and
    // then by table order.
    std::vector<std::uint64_t> m_keys;
    std::uint64_t m_threshold = ~std::uint64_t(0);
    float m_thresholdDifference;
    // Still in index order (nothing cut back yet), so a stable sort on the
    // differences alone ranks them.
    bool m_inIndexOrder = true;
};

#endif
