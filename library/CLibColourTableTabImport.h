#ifndef TINTWISE_LIBRARY_CLIBCOLOURTABLETABIMPORT_H
#define TINTWISE_LIBRARY_CLIBCOLOURTABLETABIMPORT_H

#include "library/CLibColourTableTabBase.h"

class QPushButton;

// The Import tab: turns a Kettleby table file or a palette file (GIMP, Adobe,
// Photoshop) into a library table.
//
// Object names for tests: "kettlebyImportButton", "paletteImportButton".
class CLibColourTableTabImport : public CLibColourTableTabBase
{
    Q_OBJECT

public:
    CLibColourTableTabImport(const QString& helpPage, CAppSettings& settings, const HelpRoute& help, QWidget* parent);

    // Imports fileName (see importTable); true when a table was written.
    bool importFile(const QString& fileName);
    // Imports the palette file fileName (see importPaletteFile); true when a
    // table was written.
    bool importPalette(const QString& fileName);

private slots:
    // Asks for the file to import, then imports it.
    void KettlebyImport();

private:
    QPushButton* m_importButton = nullptr;
    QPushButton* m_paletteButton = nullptr;
};

#endif
