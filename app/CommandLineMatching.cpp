#include "app/CommandLineMatching.h"

#include "tables/TableMatching.h"

#include <QtConcurrent>


struct PreparedMatchTable::Data
{
    explicit Data(const CColourTable& table) : prepared(table) {}
    CPreparedMatchTable prepared;
};

PreparedMatchTable::PreparedMatchTable(const CColourTable& table) : d(new Data(table)) {}

PreparedMatchTable::~PreparedMatchTable()
{
    delete d;
}

QVector<MatchRow> PreparedMatchTable::listedRows(const LabColour& query, int count, int minimumCount) const
{
    const ListedRows listed = count == listingRuleRows ? ListedRows::listingRule(minimumCount) : ListedRows::first(count);
    const CMatchResults results = d->prepared.matchListed(query, listed);
    QVector<MatchRow> rows;
    rows.reserve(results.count());
    for (int i = 0; i < results.count(); ++i) {
        const MatchResult result = results.at(i);
        rows.append(MatchRow{result.name, result.colour, result.lab, result.deltaE});
    }
    return rows;
}

void PreparedMatchTable::answer(QVector<MatchReport>& reports, int count, int minimumCount) const
{
    QtConcurrent::blockingMap(reports, [this, count, minimumCount](MatchReport& report) {
        report.rows = listedRows(report.query.lab, count, minimumCount);
    });
}
