#ifndef TINTWISE_APP_COMMANDLINEMATCHING_H
#define TINTWISE_APP_COMMANDLINEMATCHING_H

#include "app/CommandLineOutput.h"
#include "colour/ColourTypes.h"
#include "tables/TableMatching.h"

#include <QList>
#include <QVector>

class CColourTable;

// A library table made ready for many matches: its L*a*b* values taken once,
// so each query only scores and selects.
class PreparedMatchTable
{
public:
    explicit PreparedMatchTable(const CColourTable& table) : m_prepared(table) {}

    // The rows listed lists for query.
    QList<MatchResult> listedRows(const LabColour& query, const ListedRows& listed) const;

    // Fills the rows of every report, the queries spread over the cores.
    void answer(QVector<MatchReport>& reports, const ListedRows& listed) const;

private:
    CPreparedMatchTable m_prepared;
};

#endif
