#include "library/LibraryCommands.h"

// Library maintenance and adding to the library are not built yet: nothing
// is shown and no table changes.

bool runLibraryMaintenance(QWidget* /*page*/)
{
    return false;
}

bool addColourToLibrary(CLibColourTable* /*table*/, QWidget* /*page*/, double /*r*/, double /*g*/, double /*b*/)
{
    return false;
}
