#include "colour/RankSelector.h"

#include "colour/RadixSort.h"
#include "colour/RankKey.h"

#include <algorithm>
#include <limits>

namespace {

// Candidates beyond keep before they are cut back: a cut costs time linear in
// the buffer, so the buffer is a good deal larger than keep.
constexpr std::size_t SpareCandidates = 1024;

} // namespace

RankSelector::RankSelector(std::size_t keep)
    : m_keep(keep),
      m_limit(keep > std::numeric_limits<std::size_t>::max() / 2 ? std::numeric_limits<std::size_t>::max()
                                                                 : std::max(2 * keep, keep + SpareCandidates)),
      m_thresholdDifference(std::numeric_limits<float>::infinity())
{
}

void RankSelector::offer(const float* differences, std::size_t firstIndex, std::size_t count)
{
    if (m_keep == 0)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const float d = differences[i];
        // Most entries lose on the difference alone.
        if (d > m_thresholdDifference)
            continue;
        const std::uint64_t key = rowRankKey(d, static_cast<std::uint32_t>(firstIndex + i));
        if (key >= m_threshold)
            continue;
        m_keys.push_back(key);
        if (m_keys.size() >= m_limit)
            shrink();
    }
}

void RankSelector::shrink()
{
    std::nth_element(m_keys.begin(), m_keys.begin() + static_cast<std::ptrdiff_t>(m_keep - 1), m_keys.end());
    m_keys.resize(m_keep);
    m_threshold = m_keys.back();
    // The difference of the threshold (never NaN here).
    m_thresholdDifference = differenceOfRowKey(m_threshold);
    m_inIndexOrder = false;
}

void RankSelector::merge(const RankSelector& later)
{
    for (std::uint64_t key : later.m_keys) {
        if (key >= m_threshold)
            continue;
        m_keys.push_back(key);
        if (m_keys.size() >= m_limit)
            shrink();
    }
    m_inIndexOrder = m_inIndexOrder && later.m_inIndexOrder;
}

std::vector<RankedEntry> RankSelector::takeRanked(const float* differences)
{
    if (m_keys.size() > m_keep) {
        std::nth_element(m_keys.begin(), m_keys.begin() + static_cast<std::ptrdiff_t>(m_keep), m_keys.end());
        m_keys.resize(m_keep);
        m_inIndexOrder = false;
    }
    // Below a few thousand keys the radix passes' bucket tables outweigh the
    // comparisons; the keys are unique, so either order is the same.
    if (m_inIndexOrder && m_keys.size() > 4096)
        radixSortByKey(m_keys, [](std::uint64_t k) { return std::uint32_t(k >> 32); });
    else
        std::sort(m_keys.begin(), m_keys.end());

    std::vector<RankedEntry> ranked;
    ranked.reserve(m_keys.size());
    for (std::uint64_t key : m_keys) {
        const int index = static_cast<int>(key & 0xffffffffu);
        ranked.push_back(RankedEntry{index, differences[index]});
    }
    m_keys.clear();
    m_keys.shrink_to_fit();
    m_threshold = ~std::uint64_t(0);
    m_thresholdDifference = std::numeric_limits<float>::infinity();
    m_inIndexOrder = true;
    return ranked;
}
