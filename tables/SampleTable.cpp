// Placeholder until the sample table lands.
#include "tables/SampleTable.h"

bool writeSampleTable(const QString&) { return false; }
