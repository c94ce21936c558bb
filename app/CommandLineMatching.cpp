#include "app/CommandLineMatching.h"

#include "colour/DeltaE2000.h"
#include "colour/MatchScoring.h"
#include "tables/CColourTable.h"

#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <limits>

struct PreparedMatchTable::Data
{
    QVector<QString> names;
    QVector<RgbColour> colours;
    QVector<LabColour> labs;
};

PreparedMatchTable::PreparedMatchTable(const CColourTable& table) : d(new Data)
{
    d->names.reserve(table.count());
    d->colours.reserve(table.count());
    d->labs.reserve(table.count());
    for (const ColourEntry* e : table.entries()) {
        d->names.append(e->name);
        d->colours.append(e->colour);
        d->labs.append(e->lab);
    }
}

PreparedMatchTable::~PreparedMatchTable()
{
    delete d;
}

QVector<MatchRow> PreparedMatchTable::listedRows(const LabColour& query, int count, int minimumCount) const
{
    const int n = d->labs.size();
    QVector<std::pair<float, int>> scored(n);
    for (int i = 0; i < n; ++i) {
        float e = deltaE2000(d->labs.at(i), query);
        if (std::isnan(e))
            e = std::numeric_limits<float>::infinity();
        scored[i] = {e, i};
    }
    const int wanted = count == listingRuleRows ? std::max(minimumCount, 32) : count;
    const int k = std::min(wanted, n);
    std::partial_sort(scored.begin(), scored.begin() + k, scored.end());
    QVector<MatchRow> rows;
    for (int i = 0; i < k; ++i) {
        if (count == listingRuleRows && !isResultListed(i, scored.at(i).first, minimumCount))
            break;
        const int e = scored.at(i).second;
        rows.append(MatchRow{d->names.at(e), d->colours.at(e), d->labs.at(e), scored.at(i).first});
    }
    return rows;
}

void PreparedMatchTable::answer(QVector<MatchReport>& reports, int count, int minimumCount) const
{
    QtConcurrent::blockingMap(reports, [this, count, minimumCount](MatchReport& report) {
        report.rows = listedRows(report.query.lab, count, minimumCount);
    });
}
