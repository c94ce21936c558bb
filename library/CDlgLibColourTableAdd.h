#ifndef TINTWISE_LIBRARY_CDLGLIBCOLOURTABLEADD_H
#define TINTWISE_LIBRARY_CDLGLIBCOLOURTABLEADD_H

#include "colour/ColourMetaTypes.h"

#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QString>

class CLibColourTable;
class QLineEdit;
class QPushButton;

// Shows a sampled colour and asks for the name it gets in a library table:
// not blank, without '#', and not yet in the table (exactly, so "red" may
// join "Red"). After exec() returned Accepted, entryName() holds it, trimmed
// and with commas made semicolons. The table is only read.
//
// Object names for tests: "nameEdit", "headingLabel", "helpButton",
// "okButton", "cancelButton".
class CDlgLibColourTableAdd : public QDialog
{
    Q_OBJECT

public:
    // Help and F1 open help at the dialog's page.
    // colour's RGB values show in rgbFormat ("Colour/rgbFormat").
    CDlgLibColourTableAdd(QWidget* page, const CLibColourTable* table, const RgbColour& colour, int rgbFormat,
                          const HelpRoute& help = HelpRoute());

    const QString& entryName() const { return m_entryName; }

private slots:
    void displayHelp();
    void accept() override;

private:
    const CLibColourTable* m_table;
    QString m_tablePath;
    QString m_entryName;
    QLineEdit* m_nameEdit = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    HelpRoute m_help;
};

#endif
