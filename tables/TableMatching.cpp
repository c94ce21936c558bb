#include "tables/TableMatching.h"

#include "colour/ColourConversions.h"
#include "colour/DeltaE2000Batch.h"
#include "colour/LabArrays.h"
#include "colour/LightnessIndex.h"
#include "tables/CColourTable.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

struct PreparedMatchEntries
{
    QVector<QString> names;
    QVector<RgbColour> colours;
    LabArrays labs;
    LightnessIndex lightness;
};

namespace {

LabArrays labArraysOf(const CColourTable& table)
{
    LabArrays labs;
    labs.reserve(static_cast<std::size_t>(table.count()));
    for (const ColourEntry* e : table.entries())
        labs.append(e->lab);
    return labs;
}

} // namespace

CPreparedMatchTable::CPreparedMatchTable()
    : m_entries(std::make_shared<PreparedMatchEntries>())
{
}

CPreparedMatchTable::CPreparedMatchTable(const CColourTable& table)
{
    auto entries = std::make_shared<PreparedMatchEntries>();
    entries->names.reserve(table.count());
    entries->colours.reserve(table.count());
    for (const ColourEntry* e : table.entries()) {
        entries->names.append(e->name);
        entries->colours.append(e->colour);
    }
    entries->labs = labArraysOf(table);
    entries->lightness = LightnessIndex(entries->labs);
    m_entries = std::move(entries);
}

int CPreparedMatchTable::count() const
{
    return m_entries->names.size();
}

CMatchResults CPreparedMatchTable::match(const RgbColour& sample, const ListedRows& listed,
                                         ScoringThreads threads) const
{
    return matchLab(rgbToLab(sample), listed, threads);
}

CMatchResults CPreparedMatchTable::matchLab(const LabColour& sample, const ListedRows& listed,
                                            ScoringThreads threads) const
{
    return CMatchResults(m_entries, rankEntries(m_entries->labs, sample, listed, threads));
}

CMatchResults CPreparedMatchTable::matchListed(const LabColour& sample, const ListedRows& listed) const
{
    return CMatchResults(m_entries, rankNearestEntries(m_entries->lightness, sample, listed));
}

CMatchResults::CMatchResults()
    : m_entries(std::make_shared<PreparedMatchEntries>())
{
}

CMatchResults::CMatchResults(std::shared_ptr<const PreparedMatchEntries> entries, MatchRanking ranking)
    : m_entries(std::move(entries)), m_ranking(std::move(ranking))
{
}

const QString& CMatchResults::name(int row) const
{
    return m_entries->names.at(entryIndex(row));
}

const RgbColour& CMatchResults::colour(int row) const
{
    return m_entries->colours.at(entryIndex(row));
}

// An entry's L*a*b* value is always rgbToLab of its colour, so it is made
// again here rather than kept for every entry.
MatchResult CMatchResults::at(int row) const
{
    const RgbColour& c = colour(row);
    return MatchResult{name(row), c, rgbToLab(c), deltaE(row)};
}

QList<MatchResult> CMatchResults::toList() const
{
    QList<MatchResult> list;
    list.reserve(count());
    for (int row = 0; row < count(); ++row)
        list.append(at(row));
    return list;
}

QList<MatchResult*> scoreTable(const CColourTable& table, const RgbColour& sample)
{
    const LabArrays labs = labArraysOf(table);
    std::vector<float> differences(labs.size());
    deltaE2000Batch(labs, 0, labs.size(), rgbToLab(sample), differences.data());
    QList<MatchResult*> results;
    results.reserve(table.count());
    for (int i = 0; i < table.count(); ++i) {
        const ColourEntry* e = table.entry(i);
        // Components far outside 0..1 (a hand-edited 1e300) have no L*a*b*
        // value and so no difference; such an entry ranks last, and the sort
        // stays well-defined.
        float d = differences[static_cast<std::size_t>(i)];
        if (std::isnan(d))
            d = std::numeric_limits<float>::infinity();
        results.append(new MatchResult{e->name, e->colour, e->lab, d});
    }
    sortMatchResults(results);
    return results;
}
