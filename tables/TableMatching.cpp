#include "tables/TableMatching.h"

#include "colour/DeltaE2000.h"
#include "tables/CColourTable.h"

#include <cmath>
#include <limits>

QList<MatchResult*> scoreTable(const CColourTable& table, const RgbColour& sample)
{
    const LabColour sampleLab = rgbToLab(sample);
    QList<MatchResult*> results;
    results.reserve(table.count());
    for (const ColourEntry* e : table.entries()) {
        // Components far outside 0..1 (a hand-edited 1e300) have no L*a*b*
        // value and so no difference; such an entry ranks last, and the sort
        // stays well-defined.
        float d = deltaE2000(e->lab, sampleLab);
        if (std::isnan(d))
            d = std::numeric_limits<float>::infinity();
        results.append(new MatchResult{e->name, e->colour, e->lab, d});
    }
    sortMatchResults(results);
    return results;
}
