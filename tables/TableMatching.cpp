#include "tables/TableMatching.h"

#include "colour/ColourConversions.h"
#include "colour/LabArrays.h"
#include "colour/LightnessIndex.h"
#include "tables/CColourTable.h"

#include <QVector>

struct PreparedMatchEntries
{
    QVector<QString> names;
    QVector<RgbColour> colours;
    LightnessIndex lightness;
};

namespace {

LabArrays labArraysOf(const CColourTable& table)
{
    LabArrays labs;
    labs.reserve(static_cast<std::size_t>(table.count()));
    for (int i = 0; i < table.count(); ++i)
        labs.append(table.lab(i));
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
    for (int i = 0; i < table.count(); ++i) {
        entries->names.append(table.name(i));
        entries->colours.append(table.colour(i));
    }
    // The table-order arrays live only until the index holds its sorted copy.
    entries->lightness = LightnessIndex(labArraysOf(table));
    m_entries = std::move(entries);
}

int CPreparedMatchTable::count() const
{
    return m_entries->names.size();
}

CMatchResults CPreparedMatchTable::matchListed(const LabColour& sample, const ListedRows& listed,
                                               ScoringThreads threads) const
{
    return CMatchResults(m_entries, rankNearestEntries(m_entries->lightness, sample, listed, threads));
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
