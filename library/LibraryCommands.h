#ifndef TINTWISE_LIBRARY_LIBRARYCOMMANDS_H
#define TINTWISE_LIBRARY_LIBRARYCOMMANDS_H

#include "colour/ColourTypes.h"
#include "widgets/CurrentPick.h"
#include "widgets/HelpRoute.h"

#include <QString>

#include <memory>

class CAppSettings;
class CLibColourTable;
class QWidget;

// Runs the library maintenance dialog over page on the library folder of
// settings (which keeps the selected table when it is renamed); its help requests, and
// those of the dialogs it opens, go to help. True when a table was created,
// changed, copied, renamed, deleted or imported, however the dialog was
// closed: the caller then reloads its list of tables and the table it uses.
// The table editor offers pick as a value to use.
bool runLibraryMaintenance(QWidget* page, CAppSettings& settings, const HelpRoute& help,
                           const CurrentPick& pick = CurrentPick());

// Adds colour to the library table in the file tablePath: reads the file
// afresh (so edits made since the caller loaded it are kept), asks for a
// name the table does not hold yet, adds the colour and writes the file. The
// table as written, for the caller to use from now on; null when nothing was
// written (no table chosen, cancelled, or a load or save that failed, each
// reported), and the file is then as it was.
// The dialog shows the colour in rgbFormat ("Colour/rgbFormat").
std::unique_ptr<CLibColourTable> addColourToLibrary(const QString& tablePath, QWidget* page, const HelpRoute& help,
                                                    const RgbColour& colour, int rgbFormat);

#endif
