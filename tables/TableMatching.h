#ifndef TINTWISE_TABLES_TABLEMATCHING_H
#define TINTWISE_TABLES_TABLEMATCHING_H

#include "colour/MatchScoring.h"

#include <QList>

class CColourTable;

// Scores every entry of table against sample with deltaE2000 (entry first) and
// returns the results sorted by difference, smallest first. The caller owns
// the records.
QList<MatchResult*> scoreTable(const CColourTable& table, const RgbColour& sample);

#endif
