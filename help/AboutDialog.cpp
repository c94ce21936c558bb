#include "help/AboutDialog.h"

#include "help/CDlgAbout.h"

void showAboutDialog(QWidget* parent)
{
    CDlgAbout dialog(parent);
    dialog.exec();
}
