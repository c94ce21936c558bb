#include "colour/MatchRanking.h"

#include "colour/MatchScoring.h"

#include <algorithm>
#include <limits>

namespace {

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
