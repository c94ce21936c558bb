#ifndef TINTWISE_HELP_CDLGABOUT_H
#define TINTWISE_HELP_CDLGABOUT_H

#include "widgets/HelpRoute.h"

#include <QDialog>

// "About Tintwise": the product name and version, what the program does and
// the copyright line, with an OK button; F1 opens the help's first page.
class CDlgAbout : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgAbout(QWidget* parent, const HelpRoute& help = HelpRoute());

    // "v" followed by the major and minor version numbers and ".0".
    static QString versionText();
};

#endif
