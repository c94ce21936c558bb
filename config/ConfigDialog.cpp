#include "config/ConfigDialog.h"

#include "config/CConfigDlg.h"

bool runConfigDialog(QWidget* parent, const HelpRoute& help, bool* libraryFolderChanged)
{
    CConfigDlg dialog(parent);
    routeHelp(&dialog, help);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (libraryFolderChanged)
        *libraryFolderChanged = accepted && dialog.libraryFolderChanged();
    return accepted;
}
