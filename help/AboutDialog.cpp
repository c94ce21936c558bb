#include "help/AboutDialog.h"

#include "help/CDlgAbout.h"

void showAboutDialog(QWidget* parent, const HelpRoute& help)
{
    CDlgAbout dialog(parent, help);
    dialog.exec();
}
