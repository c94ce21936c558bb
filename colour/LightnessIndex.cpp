#include "colour/LightnessIndex.h"

#include "colour/DeltaE2000Batch.h"
#include "colour/RankKey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

// Entries scored at a time on either side of the sample's lightness.
constexpr std::size_t BlockSize = 64;

// CIEDE2000's lightness weighting SL at mean lightness Lm.
double lightnessWeight(double Lm)
{
    const double d = (Lm - 50.0) * (Lm - 50.0);
    return 1.0 + 0.015 * d / std::sqrt(20.0 + d);
}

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

MatchRanking rankNearestEntries(const LightnessIndex& index, const LabColour& sample, const ListedRows& listed)
{
    MatchRanking ranking;
    const std::size_t keep = std::min(listed.capacity(), index.size());
    if (keep == 0)
        return ranking;

    // The largest SL any pair of the sample and an entry can have.
    const double sampleL = float(sample.L);
    const double heaviest = std::max(lightnessWeight((sampleL + index.m_minimumL) / 2.0),
                                     lightnessWeight((sampleL + index.m_maximumL) / 2.0));
    // A little slack, so that rounding in the kernel never drops an entry
    // whose difference ties the last listed one.
    const double slack = 1.0 + 1e-4;

    // The kept rows as a max-heap of (difference, table index) keys.
    std::vector<std::uint64_t> heap;
    heap.reserve(keep + 1);
    float worst = std::numeric_limits<float>::infinity();
    auto offer = [&](float d, int entry) {
        if (std::isnan(d))
            d = std::numeric_limits<float>::infinity();
        const std::uint64_t key = rowRankKey(d, std::uint32_t(entry));
        if (heap.size() == keep) {
            if (key >= heap.front())
                return;
            std::pop_heap(heap.begin(), heap.end());
            heap.pop_back();
        }
        heap.push_back(key);
        std::push_heap(heap.begin(), heap.end());
        if (heap.size() == keep)
            worst = differenceOfRowKey(heap.front());
    };
    // Still worth scoring: an entry of this lightness might beat the worst kept row.
    auto reachable = [&](float L) {
        if (heap.size() < keep || std::isinf(worst))
            return true;
        return std::fabs(double(L) - sampleL) <= double(worst) * heaviest * slack + 1e-6;
    };

    const LabArrays& sorted = index.m_sorted;
    const float* L = sorted.L();
    const std::size_t n = sorted.size();
    std::size_t right = std::size_t(std::lower_bound(L, L + n, float(sampleL)) - L);
    std::size_t left = right;
    float differences[BlockSize];
    while (true) {
        const bool goLeft = left > 0 && reachable(L[left - 1]);
        const bool goRight = right < n && reachable(L[right]);
        if (!goLeft && !goRight)
            break;
        // The nearer side first, so the worst kept row falls fastest.
        const bool takeLeft =
            goLeft && (!goRight || std::fabs(double(L[left - 1]) - sampleL) <= std::fabs(double(L[right]) - sampleL));
        std::size_t begin, end;
        if (takeLeft) {
            end = left;
            begin = left >= BlockSize ? left - BlockSize : 0;
            left = begin;
        } else {
            begin = right;
            end = std::min(n, right + BlockSize);
            right = end;
        }
        deltaE2000Batch(sorted, begin, end, sample, differences);
        for (std::size_t i = begin; i < end; ++i)
            offer(differences[i - begin], index.m_index[i]);
    }
    for (int entry : index.m_unscored)
        offer(std::numeric_limits<float>::infinity(), entry);

    std::sort_heap(heap.begin(), heap.end());
    std::vector<RankedEntry>& rows = ranking.m_rows;
    rows.reserve(heap.size());
    for (std::uint64_t key : heap)
        rows.push_back(RankedEntry{int(std::uint32_t(key)), differenceOfRowKey(key)});
    rows.resize(std::size_t(listed.listedCount(rows)));
    return ranking;
}
