#include "colour/MatchRanking.h"

#include "colour/DeltaE2000Batch.h"
#include "colour/MatchScoring.h"
#include "colour/RankSelector.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Entries scored at a time before their differences are offered to the
// selector: small enough to stay in the first-level cache.
constexpr std::size_t BlockSize = 512;

// The listing rule never lists more than 32 rows beyond its minimum.
constexpr int RuleMaximum = 32;

} // namespace

ListedRows::ListedRows(bool rule, int minimumCount, std::size_t capacity)
    : m_rule(rule), m_minimumCount(minimumCount), m_capacity(capacity)
{
}

ListedRows ListedRows::listingRule(int minimumCount)
{
    return ListedRows(true, minimumCount, static_cast<std::size_t>(std::max(minimumCount, RuleMaximum)));
}

ListedRows ListedRows::first(int count)
{
    return ListedRows(false, 0, static_cast<std::size_t>(std::max(count, 0)));
}

ListedRows ListedRows::all()
{
    return ListedRows(false, 0, std::numeric_limits<std::size_t>::max());
}

int ListedRows::listedCount(const std::vector<RankedEntry>& ranked) const
{
    const int available = static_cast<int>(std::min(ranked.size(), m_capacity));
    if (!m_rule)
        return available;
    int i = 0;
    while (i < available && isResultListed(i, ranked[static_cast<std::size_t>(i)].deltaE, m_minimumCount))
        ++i;
    return i;
}

MatchRanking rankEntries(const LabArrays& entries, const LabColour& sample, const ListedRows& listed)
{
    MatchRanking ranking;
    const std::size_t n = entries.size();
    ranking.m_differences.resize(n);
    float* differences = ranking.m_differences.data();
    RankSelector selector(listed.capacity());
    for (std::size_t begin = 0; begin < n; begin += BlockSize) {
        const std::size_t end = std::min(n, begin + BlockSize);
        deltaE2000Batch(entries, begin, end, sample, differences + begin);
        for (std::size_t i = begin; i < end; ++i) {
            if (std::isnan(differences[i]))
                differences[i] = std::numeric_limits<float>::infinity();
        }
        selector.offer(differences + begin, begin, end - begin);
    }
    ranking.m_rows = selector.takeRanked(differences);
    ranking.m_rows.resize(static_cast<std::size_t>(listed.listedCount(ranking.m_rows)));
    return ranking;
}
