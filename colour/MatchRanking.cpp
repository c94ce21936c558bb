#include "colour/MatchRanking.h"

#include "colour/DeltaE2000Batch.h"
#include "colour/MatchScoring.h"
#include "colour/RankSelector.h"

#include <QThreadPool>
#include <QtConcurrent>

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

namespace {

// One part of a table scored on its own thread, with its own selection.
struct ScoringPart
{
    std::size_t begin;
    std::size_t end;
    RankSelector selector;
};

void scorePart(const LabArrays& entries, const LabColour& sample, float* differences, ScoringPart& part)
{
    for (std::size_t begin = part.begin; begin < part.end; begin += BlockSize) {
        const std::size_t end = std::min(part.end, begin + BlockSize);
        deltaE2000Batch(entries, begin, end, sample, differences + begin);
        for (std::size_t i = begin; i < end; ++i) {
            if (std::isnan(differences[i]))
                differences[i] = std::numeric_limits<float>::infinity();
        }
        part.selector.offer(differences + begin, begin, end - begin);
    }
}

// How many parts a table is scored in: one per core, but none smaller than
// MinimumPart entries, where starting a thread would cost more than it saves.
std::size_t partCount(std::size_t entries, ScoringThreads threads)
{
    constexpr std::size_t MinimumPart = 4096;
    if (threads == ScoringThreads::One || entries < 2 * MinimumPart)
        return 1;
    const std::size_t cores = static_cast<std::size_t>(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    return std::max<std::size_t>(1, std::min(cores, entries / MinimumPart));
}

} // namespace

MatchRanking rankEntries(const LabArrays& entries, const LabColour& sample, const ListedRows& listed,
                         ScoringThreads threads)
{
    MatchRanking ranking;
    const std::size_t n = entries.size();
    ranking.m_differences.resize(n);
    float* differences = ranking.m_differences.data();

    // Parts of whole blocks, in table order.
    const std::size_t parts = partCount(n, threads);
    const std::size_t blocks = (n + BlockSize - 1) / BlockSize;
    std::vector<ScoringPart> scoring;
    scoring.reserve(parts);
    for (std::size_t p = 0; p < parts; ++p) {
        const std::size_t begin = std::min(n, blocks * p / parts * BlockSize);
        const std::size_t end = std::min(n, blocks * (p + 1) / parts * BlockSize);
        scoring.push_back(ScoringPart{begin, end, RankSelector(listed.capacity())});
    }
    if (parts == 1) {
        scorePart(entries, sample, differences, scoring.front());
    } else {
        QtConcurrent::blockingMap(scoring, [&entries, &sample, differences](ScoringPart& part) {
            scorePart(entries, sample, differences, part);
        });
    }

    // Unique keys make the merged selection the same whatever the parts were.
    RankSelector& selector = scoring.front().selector;
    for (std::size_t p = 1; p < parts; ++p)
        selector.merge(scoring[p].selector);
    ranking.m_rows = selector.takeRanked(differences);
    ranking.m_rows.resize(static_cast<std::size_t>(listed.listedCount(ranking.m_rows)));
    return ranking;
}
