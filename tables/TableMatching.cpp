#include "tables/TableMatching.h"

#include "colour/DeltaE2000.h"
#include "tables/CColourTable.h"

QList<MatchResult*> scoreTable(const CColourTable& table, const RgbColour& sample)
{
    const LabColour sampleLab = rgbToLab(sample);
    QList<MatchResult*> results;
    results.reserve(table.count());
    for (const ColourEntry* e : table.entries())
        results.append(new MatchResult{e->name, e->colour, e->lab, deltaE2000(e->lab, sampleLab)});
    sortMatchResults(results);
    return results;
}
