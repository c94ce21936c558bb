#ifndef TINTWISE_HELP_CDLGABOUT_H
#define TINTWISE_HELP_CDLGABOUT_H

#include <QDialog>

// "About Tintwise": the product name and version, what the program does and
// the copyright line, with an OK button.
class CDlgAbout : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgAbout(QWidget* parent);

    // "v" followed by the major and minor version numbers and ".0".
    static QString versionText();
};

#endif
