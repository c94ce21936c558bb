#include "colour/LightnessIndex.h"

#include "colour/DeltaE2000Batch.h"
#include "colour/RankKey.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Entries scored at a time on either side of the sample's lightness.
constexpr std::size_t BlockSize = 64;

// Below this many entries a search stays on the calling thread: starting the
// others would cost more than the scoring they take over.
constexpr std::size_t MinimumSpreadEntries = 65536;

// CIEDE2000's lightness weighting SL at mean lightness Lm.
double lightnessWeight(double Lm)
{
    const double d = (Lm - 50.0) * (Lm - 50.0);
    return 1.0 + 0.015 * d / std::sqrt(20.0 + d);
}

// The smallest worst-kept difference any part of a search has reached. Each
// part keeps as many rows as are listed, so no entry beyond this bound can be
// listed, whichever part it belongs to: every part prunes by it.
class SharedBound
{
public:
    float load() const { return m_value.load(std::memory_order_relaxed); }
    void lower(float d)
    {
        float now = m_value.load(std::memory_order_relaxed);
        while (d < now && !m_value.compare_exchange_weak(now, d, std::memory_order_relaxed)) {
        }
    }

private:
    std::atomic<float> m_value{std::numeric_limits<float>::infinity()};
};

} // namespace

LightnessIndex::LightnessIndex(const LabArrays& entries)
{
    std::vector<int> finite;
    finite.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (std::isfinite(entries.L()[i]) && std::isfinite(entries.a()[i]) && std::isfinite(entries.b()[i]))
            finite.push_back(int(i));
        else
            m_unscored.push_back(int(i));
    }
    std::stable_sort(finite.begin(), finite.end(),
                     [&entries](int x, int y) { return entries.L()[x] < entries.L()[y]; });
    m_sorted.reserve(finite.size());
    for (int i : finite)
        m_sorted.append(entries.at(std::size_t(i)));
    m_index = std::move(finite);
    if (!m_index.empty()) {
        m_minimumL = m_sorted.L()[0];
        m_maximumL = m_sorted.L()[m_sorted.size() - 1];
    }
}

// One part of a search: the blocks outward from the sample's lightness whose
// number (counted from the sample on each side) leaves remainder part when
// divided by parts, kept as a max-heap of (difference, table index) keys.
class NearestSearch
{
public:
    NearestSearch(const LightnessIndex& index, const LabColour& sample, std::size_t keep, std::size_t parts,
                  SharedBound& bound)
        : m_index(index), m_sample(sample), m_sampleL(float(sample.L)), m_keep(keep), m_bound(bound)
    {
        // The largest SL any pair of the sample and an entry can have.
        m_heaviest = std::max(lightnessWeight((m_sampleL + index.m_minimumL) / 2.0),
                              lightnessWeight((m_sampleL + index.m_maximumL) / 2.0));
        m_heap.reserve(std::min(keep, index.size() / parts + BlockSize) + 1);
    }

    void search(std::size_t part, std::size_t parts)
    {
        const float* L = m_index.m_sorted.L();
        const std::size_t n = m_index.m_sorted.size();
        const std::size_t start = std::size_t(std::lower_bound(L, L + n, float(m_sampleL)) - L);
        // The next block of this part on either side, as its number j: the
        // right block j is [start + j B, start + (j + 1) B), the left one
        // [start - (j + 1) B, start - j B).
        std::size_t right = part;
        std::size_t left = part;
        float differences[BlockSize];
        while (true) {
            const bool rightOpen = start + right * BlockSize < n;
            const bool leftOpen = left * BlockSize < start;
            const bool goRight = rightOpen && reachable(L[start + right * BlockSize]);
            const bool goLeft = leftOpen && reachable(L[start - left * BlockSize - 1]);
            if (!goLeft && !goRight)
                break;
            // The nearer side first, so the worst kept row falls fastest.
            const bool takeLeft =
                goLeft && (!goRight || std::fabs(double(L[start - left * BlockSize - 1]) - m_sampleL)
                                           <= std::fabs(double(L[start + right * BlockSize]) - m_sampleL));
            std::size_t begin, end;
            if (takeLeft) {
                end = start - left * BlockSize;
                begin = end >= BlockSize ? end - BlockSize : 0;
                left += parts;
            } else {
                begin = start + right * BlockSize;
                end = std::min(n, begin + BlockSize);
                right += parts;
            }
            deltaE2000Batch(m_index.m_sorted, begin, end, m_sample, differences);
            for (std::size_t i = begin; i < end; ++i)
                offer(differences[i - begin], m_index.m_index[i]);
        }
    }

    void offer(float d, int entry)
    {
        if (std::isnan(d))
            d = std::numeric_limits<float>::infinity();
        const std::uint64_t key = rowRankKey(d, std::uint32_t(entry));
        if (m_heap.size() == m_keep) {
            if (key >= m_heap.front())
                return;
            std::pop_heap(m_heap.begin(), m_heap.end());
            m_heap.pop_back();
        }
        m_heap.push_back(key);
        std::push_heap(m_heap.begin(), m_heap.end());
        if (m_heap.size() == m_keep) {
            m_worst = differenceOfRowKey(m_heap.front());
            m_bound.lower(m_worst);
        }
    }

    // The entries without a difference, ranked after every other.
    void offerUnscored()
    {
        for (int entry : m_index.m_unscored)
            offer(std::numeric_limits<float>::infinity(), entry);
    }

    std::vector<std::uint64_t>& keys() { return m_heap; }

private:
    // Still worth scoring: an entry of this lightness might beat the worst
    // row kept by any part. A little slack, so that rounding in the kernel
    // never drops an entry whose difference ties the last listed one.
    bool reachable(float L) const
    {
        const float worst = std::min(m_worst, m_bound.load());
        if (std::isinf(worst))
            return true;
        const double slack = 1.0 + 1e-4;
        return std::fabs(double(L) - m_sampleL) <= double(worst) * m_heaviest * slack + 1e-6;
    }

    const LightnessIndex& m_index;
    const LabColour m_sample;
    const double m_sampleL;
    const std::size_t m_keep;
    SharedBound& m_bound;
    double m_heaviest = 1.0;
    float m_worst = std::numeric_limits<float>::infinity();
    std::vector<std::uint64_t> m_heap;
};

MatchRanking rankNearestEntries(const LightnessIndex& index, const LabColour& sample, const ListedRows& listed,
                                ScoringThreads threads)
{
    const std::size_t keep = std::min(listed.capacity(), index.size());
    if (keep == 0)
        return MatchRanking();

    std::size_t parts = 1;
    if (threads == ScoringThreads::Spread && index.size() >= MinimumSpreadEntries)
        parts = std::size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));

    SharedBound bound;
    std::vector<NearestSearch> searches(parts, NearestSearch(index, sample, keep, parts, bound));
    if (parts == 1) {
        searches.front().search(0, 1);
    } else {
        std::vector<std::size_t> numbers(parts);
        for (std::size_t p = 0; p < parts; ++p)
            numbers[p] = p;
        QtConcurrent::blockingMap(numbers, [&searches, parts](std::size_t p) { searches[p].search(p, parts); });
    }

    // The keys are unique, so the rows kept are the same however the blocks
    // were shared out; the unscored entries come last in table order.
    NearestSearch& merged = searches.front();
    for (std::size_t p = 1; p < parts; ++p)
        for (std::uint64_t key : searches[p].keys())
            merged.offer(differenceOfRowKey(key), int(std::uint32_t(key)));
    merged.offerUnscored();

    std::vector<std::uint64_t>& heap = merged.keys();
    std::sort_heap(heap.begin(), heap.end());
    std::vector<RankedEntry> rows;
    rows.reserve(heap.size());
    for (std::uint64_t key : heap)
        rows.push_back(RankedEntry{int(std::uint32_t(key)), differenceOfRowKey(key)});
    rows.resize(std::size_t(listed.listedCount(rows)));
    return MatchRanking(std::move(rows));
}
