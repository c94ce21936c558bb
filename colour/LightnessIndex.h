#ifndef TINTWISE_COLOUR_LIGHTNESSINDEX_H
#define TINTWISE_COLOUR_LIGHTNESSINDEX_H

#include "colour/LabArrays.h"
#include "colour/MatchRanking.h"

#include <vector>

// The entries of a table ordered by L*, so that a match can stop looking once
// the entries left differ too much in lightness alone to make the list. It is
// the one copy of the table's L*a*b* values that a match reads.
//
// Why that is exact: in CIEDE2000 (Sharma, Wu and Dalal 2005, eq. 13) the
// lightness term (dL / SL)^2 adds to a chroma-hue part
// x^2 + y^2 + RT x y with |RT| < 2, which is never negative, and L' = L*. So
// dE00 >= |dL| / SL, and SL = 1 + 0.015 (Lm - 50)^2 / sqrt(20 + (Lm - 50)^2)
// grows with the distance of the mean lightness Lm from 50, so it is largest
// at the table's extreme lightness. An entry whose |dL| exceeds that bound
// times the worst difference still listed cannot be listed.
class LightnessIndex
{
public:
    LightnessIndex() = default;
    explicit LightnessIndex(const LabArrays& entries);

    std::size_t size() const { return m_index.size() + m_unscored.size(); }

private:
    friend class NearestSearch;

    // Entries with finite L*a*b* values, by ascending L* (ties in table order).
    LabArrays m_sorted;
    // The table index of each sorted entry.
    std::vector<int> m_index;
    // Entries with a component that is not finite: they have no difference
    // and rank last, in table order.
    std::vector<int> m_unscored;
    float m_minimumL = 0.0f;
    float m_maximumL = 0.0f;
};

// The rows that listed keeps of a ranking of every entry by deltaE2000 (entry
// first) against sample, in the order of a full sort (ties in table order,
// entries without a difference last), found by scoring only the entries near
// the sample in lightness. A large table is searched on several cores unless
// threads is One; the rows are the same either way.
MatchRanking rankNearestEntries(const LightnessIndex& index, const LabColour& sample, const ListedRows& listed,
                                ScoringThreads threads = ScoringThreads::Spread);

#endif
