#include "app/CommandLineMatching.h"

#include <QtConcurrent>

QList<MatchResult> PreparedMatchTable::listedRows(const LabColour& query, const ListedRows& listed) const
{
    return m_prepared.matchListed(query, listed).toList();
}

void PreparedMatchTable::answer(QVector<MatchReport>& reports, const ListedRows& listed) const
{
    QtConcurrent::blockingMap(reports, [this, &listed](MatchReport& report) {
        report.rows = listedRows(report.query.lab, listed);
    });
}
