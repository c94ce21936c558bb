#include "config/ConfigDialog.h"

#include "config/CConfigDlg.h"

bool runConfigDialog(QWidget* parent, CAppSettings& settings, const HelpRoute& help)
{
    CConfigDlg dialog(parent, settings, help);
    return dialog.exec() == QDialog::Accepted;
}
