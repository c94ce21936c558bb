#ifndef TINTWISE_TABLES_CLIBCOLOURTABLE_H
#define TINTWISE_TABLES_CLIBCOLOURTABLE_H

#include "tables/CColourTable.h"

// A colour match library table: one *.clrtable file in the library folder.
class CLibColourTable : public CColourTable
{
public:
    CLibColourTable() = default;
    ~CLibColourTable() override;
};

#endif
