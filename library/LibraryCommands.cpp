#include "library/LibraryCommands.h"

#include "library/CDlgLibColourTableAdd.h"
#include "library/CLibColourTableDlg.h"
#include "widgets/PlainMessages.h"
#include "tables/CLibColourTable.h"
#include "tables/RegularFile.h"
#include "tables/TableFileLock.h"
#include "widgets/TableFileMessages.h"

#include <QCoreApplication>
#include <QFileInfo>

bool runLibraryMaintenance(QWidget* page, CAppSettings& settings, const HelpRoute& help, const CurrentPick& pick)
{
    CLibColourTableDlg dialog(page, settings, help);
    dialog.setCurrentPick(pick);
    dialog.exec();
    return dialog.libraryChanged();
}

std::unique_ptr<CLibColourTable> addColourToLibrary(const QString& tablePath, QWidget* page, const HelpRoute& help,
                                                    const RgbColour& colour, int rgbFormat)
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

    CDlgLibColourTableAdd dialog(page, table.get(), colour, rgbFormat, help);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;

    // While the name was asked for, another instance may have written the
    // table: the colour is added to the file as it is now, read and written
    // under the table's lock, so that both colours stay.
    const QString tableName = QFileInfo(tablePath).completeBaseName();
    if (linkLeadsOutOf(tablePath, QFileInfo(tablePath).absolutePath())) {
        showPlainError(page, QCoreApplication::translate("LibraryCommands",
                                                           "The colour table %1 is a link to a file outside the "
                                                           "library folder, which Tintwise does not write through, "
                                                           "so the colour was not added.")
                                 .arg(tableName));
        return nullptr;
    }
    const TableFileLock lock(tablePath);
    if (!lock.locked()) {
        showPlainError(page, QCoreApplication::translate("LibraryCommands",
                                                           "The colour table %1 is being changed by another "
                                                           "Tintwise, so the colour was not added.\nPlease try "
                                                           "again in a moment.")
                                 .arg(tableName));
        return nullptr;
    }
    auto current = std::make_unique<CLibColourTable>();
    if (!loadTableWithMessages(current.get(), page, tableName, tablePath))
        return nullptr;
    if (current->contains(dialog.entryName())) {
        showPlainError(page, QCoreApplication::translate("LibraryCommands",
                                                           "The colour table %1 now holds a colour named %2, added "
                                                           "since its names were checked, so the colour was not "
                                                           "added.\nPlease add it again under another name.")
                                 .arg(tableName, dialog.entryName()));
        return nullptr;
    }
    current->addColour(dialog.entryName(), colour);
    if (!saveTableWithMessages(*current, page, tablePath, OverwriteQuestion::DontAsk))
        return nullptr;
    return current;
}
