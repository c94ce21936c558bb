#include "app/CommandLineMatching.h"

#include <QtConcurrent>

QList<MatchResult> PreparedMatchTable::listedRows(const LabColour& query, int count, int minimumCount) const
{
    const ListedRows listed = count == listingRuleRows ? ListedRows::listingRule(minimumCount) : ListedRows::first(count);
    return m_prepared.matchListed(query, listed).toList();
}

void PreparedMatchTable::answer(QVector<MatchReport>& reports, int count, int minimumCount) const
{
    QtConcurrent::blockingMap(reports, [this, count, minimumCount](MatchReport& report) {
        report.rows = listedRows(report.query.lab, count, minimumCount);
    });
}
