#ifndef TINTWISE_LIBRARY_LIBRARYCOMMANDS_H
#define TINTWISE_LIBRARY_LIBRARYCOMMANDS_H

class CLibColourTable;
class QWidget;

// Runs the library maintenance dialog over page. True when it was accepted
// and tables changed, so the caller reloads its list of tables.
bool runLibraryMaintenance(QWidget* page);

// Asks for a name and adds the colour (components 0..1) to table, writing the
// table's file at once. True when the colour was added.
bool addColourToLibrary(CLibColourTable* table, QWidget* page, double r, double g, double b);

#endif
