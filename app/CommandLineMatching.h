#ifndef TINTWISE_APP_COMMANDLINEMATCHING_H
#define TINTWISE_APP_COMMANDLINEMATCHING_H

#include "app/CommandLineOutput.h"
#include "colour/ColourTypes.h"
#include "tables/TableMatching.h"

#include <QList>
#include <QVector>

class CColourTable;

// count for "the window's listing rule" rather than a fixed number of rows.
constexpr int listingRuleRows = -1;

// A library table made ready for many matches: its L*a*b* values taken once,
// so each query only scores and selects.
class PreparedMatchTable
{
public:
    explicit PreparedMatchTable(const CColourTable& table) : m_prepared(table) {}

    // The rows the window would list for query (count == listingRuleRows,
    // with minimumCount the configured number of results), or the count best.
    QList<MatchResult> listedRows(const LabColour& query, int count, int minimumCount) const;

    // Fills the rows of every report, the queries spread over the cores.
    void answer(QVector<MatchReport>& reports, int count, int minimumCount) const;

private:
    CPreparedMatchTable m_prepared;
};

#endif
