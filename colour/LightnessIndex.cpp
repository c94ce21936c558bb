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

// A search takes one more thread (up to the pool's size) for every this many
// entries still within reach once its first part has a full list: below
// that, starting a thread costs more than the scoring it takes over.
constexpr std::size_t EntriesPerPart = 131072;

// CIEDE2000's lightness weighting SL at mean lightness Lm.
double lightnessWeight(double Lm)
{
    const double d = (Lm - 50.0) * (Lm - 50.0);
    return 1.0 + 0.015 * d / std::sqrt(20.0 + d);
}

// What the parts of one search share: the next block on either side, taken
// by whichever part comes first, and the smallest worst-kept difference any
// part has reached. Each part keeps as many rows as are listed, so no entry
// beyond that bound can be listed, whichever part it belongs to: every part
// prunes by it. A part that starts late finds the blocks taken and stops, so
// a search is never much slower than on one thread.
struct SharedSearch
{
    // Blocks are numbered outward from start: the right block j is
    // [start + j B, start + (j + 1) B), the left one [start - (j + 1) B, start - j B).
    std::size_t start = 0;
    alignas(64) std::atomic<std::size_t> right{0};
    alignas(64) std::atomic<std::size_t> left{0};
    alignas(64) std::atomic<float> bound{std::numeric_limits<float>::infinity()};

    void lower(float d)
    {
        float now = bound.load(std::memory_order_relaxed);
        while (d < now && !bound.compare_exchange_weak(now, d, std::memory_order_relaxed)) {
        }
    }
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

// One part of a search, its kept rows as a max-heap of (difference, table
// index) keys.
class NearestSearch
{
public:
    NearestSearch(const LightnessIndex& index, const LabColour& sample, std::size_t keep, std::size_t parts,
                  SharedSearch& shared)
        : m_index(index), m_sample(sample), m_sampleL(float(sample.L)), m_keep(keep), m_shared(shared)
    {
        // The largest SL any pair of the sample and an entry can have.
        m_heaviest = std::max(lightnessWeight((m_sampleL + index.m_minimumL) / 2.0),
                              lightnessWeight((m_sampleL + index.m_maximumL) / 2.0));
        m_heap.reserve(std::min(keep, index.size() / parts + BlockSize) + 1);
    }

    // The first sorted entry whose L* is not below L.
    static std::size_t firstAtOrAbove(const LightnessIndex& index, float L)
    {
        const float* sorted = index.m_sorted.L();
        return std::size_t(std::lower_bound(sorted, sorted + index.m_sorted.size(), L) - sorted);
    }

    // How many entries not yet taken lie within reach of the bound as it is
    // now: an upper estimate of the work left.
    std::size_t entriesLeftInReach() const
    {
        const float* L = m_index.m_sorted.L();
        const std::size_t n = m_index.m_sorted.size();
        const std::size_t start = m_shared.start;
        const std::size_t right = std::min(n, start + m_shared.right.load(std::memory_order_relaxed) * BlockSize);
        const std::size_t left = start - std::min(start, m_shared.left.load(std::memory_order_relaxed) * BlockSize);
        const float worst = std::min(m_worst, m_shared.bound.load(std::memory_order_relaxed));
        if (std::isinf(worst))
            return (n - right) + left;
        const double reach = double(worst) * m_heaviest * Slack + 1e-6;
        const std::size_t high = std::size_t(std::upper_bound(L, L + n, float(m_sampleL + reach)) - L);
        const std::size_t low = std::size_t(std::lower_bound(L, L + n, float(m_sampleL - reach)) - L);
        return (high > right ? high - right : 0) + (left > low ? left - low : 0);
    }

    enum Extent { UntilTheListIsFull, ToTheEnd };

    // Scores blocks outward from the sample's lightness, the nearer side
    // first so that the worst kept row falls fastest, until both sides are
    // out of reach (or, when asked, until this part keeps a full list). Since
    // L* only grows away from the sample, a block out of reach has only such
    // blocks beyond it.
    void search(Extent extent = ToTheEnd)
    {
        const float* L = m_index.m_sorted.L();
        const std::size_t n = m_index.m_sorted.size();
        const std::size_t start = m_shared.start;
        float differences[BlockSize];
        while (extent == ToTheEnd || m_heap.size() < m_keep) {
            const std::size_t right = m_shared.right.load(std::memory_order_relaxed);
            const std::size_t left = m_shared.left.load(std::memory_order_relaxed);
            const bool goRight = start + right * BlockSize < n && reachable(L[start + right * BlockSize]);
            const bool goLeft = left * BlockSize < start && reachable(L[start - left * BlockSize - 1]);
            if (!goLeft && !goRight)
                break;
            const bool takeLeft =
                goLeft && (!goRight || std::fabs(double(L[start - left * BlockSize - 1]) - m_sampleL)
                                           <= std::fabs(double(L[start + right * BlockSize]) - m_sampleL));
            // Another part may have taken the block looked at: the one taken
            // is checked again.
            std::size_t begin, end;
            if (takeLeft) {
                const std::size_t j = m_shared.left.fetch_add(1, std::memory_order_relaxed);
                if (j * BlockSize >= start || !reachable(L[start - j * BlockSize - 1]))
                    continue;
                end = start - j * BlockSize;
                begin = end >= BlockSize ? end - BlockSize : 0;
            } else {
                const std::size_t j = m_shared.right.fetch_add(1, std::memory_order_relaxed);
                if (start + j * BlockSize >= n || !reachable(L[start + j * BlockSize]))
                    continue;
                begin = start + j * BlockSize;
                end = std::min(n, begin + BlockSize);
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
            m_shared.lower(m_worst);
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
        const float worst = std::min(m_worst, m_shared.bound.load(std::memory_order_relaxed));
        if (std::isinf(worst))
            return true;
        return std::fabs(double(L) - m_sampleL) <= double(worst) * m_heaviest * Slack + 1e-6;
    }

    static constexpr double Slack = 1.0 + 1e-4;

    const LightnessIndex& m_index;
    const LabColour m_sample;
    const double m_sampleL;
    const std::size_t m_keep;
    SharedSearch& m_shared;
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
    if (threads == ScoringThreads::Spread && index.size() >= 2 * EntriesPerPart)
        parts = std::size_t(std::max(1, QThreadPool::globalInstance()->maxThreadCount()));

    SharedSearch shared;
    shared.start = NearestSearch::firstAtOrAbove(index, float(sample.L));
    std::vector<NearestSearch> searches(parts, NearestSearch(index, sample, keep, parts, shared));
    // The calling thread searches at once. Once its list is full the bound
    // tells how much is left; the others join only for a good deal of work,
    // and as the pool starts them.
    NearestSearch& first = searches.front();
    std::vector<QFuture<void>> helpers;
    if (parts > 1) {
        first.search(NearestSearch::UntilTheListIsFull);
        const std::size_t wanted = std::min(parts - 1, first.entriesLeftInReach() / EntriesPerPart);
        for (std::size_t p = 1; p <= wanted; ++p)
            helpers.push_back(QtConcurrent::run([&searches, p] { searches[p].search(); }));
        parts = wanted + 1;
    }
    first.search();
    for (QFuture<void>& helper : helpers)
        helper.waitForFinished();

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
