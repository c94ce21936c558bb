#include "library/LibraryCommands.h"

#include "library/CDlgLibColourTableAdd.h"
#include "library/CLibColourTableDlg.h"
#include "widgets/PlainMessages.h"
#include "tables/CLibColourTable.h"
#include "widgets/TableFileMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

bool runLibraryMaintenance(QWidget* page, const HelpRoute& help)
{
    CLibColourTableDlg dialog(page);
    routeHelp(&dialog, help);
    dialog.exec();
    return dialog.tablesChanged();
}

std::unique_ptr<CLibColourTable> addColourToLibrary(const QString& tablePath, QWidget* page, const HelpRoute& help,
                                                    const RgbColour& colour)
{
    if (tablePath.isEmpty()) {
        showPlainError(page, QCoreApplication::translate("LibraryCommands",
                                                           "No colour match library table is chosen, so the colour "
                                                           "cannot be added.\nPlease choose a table first, or create "
                                                           "one with Maintain Colour Library."));
        return nullptr;
    }

    auto table = std::make_unique<CLibColourTable>();
    if (!loadTableWithMessages(table.get(), page, QFileInfo(tablePath).completeBaseName(), tablePath))
        return nullptr;

    CDlgLibColourTableAdd dialog(page, table.get(), colour);
    routeHelp(&dialog, help);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    table->addColour(dialog.entryName(), colour);
    if (!table->save(page, tablePath, true))
        return nullptr;
    return table;
}
