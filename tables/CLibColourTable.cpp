#include "tables/CLibColourTable.h"

CLibColourTable::~CLibColourTable() = default;
