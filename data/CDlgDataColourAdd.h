#ifndef TINTWISE_DATA_CDLGDATACOLOURADD_H
#define TINTWISE_DATA_CDLGDATACOLOURADD_H

#include "colour/ColourMetaTypes.h"
#include "data/DataDestination.h"

#include "widgets/HelpRoute.h"

#include <QDialog>
#include <QString>

class CAppSettings;
class CDataColourTable;
class CElidedLabel;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for the name of a sampled colour and where it goes: into the data set
// the page holds, into a data file to be opened, or into a new set. It checks
// the name and changes nothing; the page prepares the destination and adds.
// After exec() returns Accepted, entryName() is trimmed, has its commas turned
// into semicolons, is not empty and holds no '#'.
//
// Object names for tests: "dataFileLabel", "currentRadio", "openRadio",
// "newRadio", "nameEdit", "swatch", "rgbLine", "labLine", "helpButton",
// "okButton", "cancelButton".
class CDlgDataColourAdd : public QDialog
{
    Q_OBJECT

public:
    // r, g, b from 0 to 1, shown in the RGB format of settings. dataSet is
    // the page's present set, read only. Help and F1 go to help.
    CDlgDataColourAdd(QWidget* page, const CAppSettings& settings, const CDataColourTable* dataSet, double r, double g,
                      double b, const HelpRoute& help = HelpRoute());

    const QString& entryName() const { return m_entryName; }
    // Puts name in the name field, selected to be typed over (the name of
    // an add that was asked again); an empty name changes nothing.
    void presetName(const QString& name);
    DataDestination destination() const { return m_destination; }

    static const QString helpPage;

private slots:
    void displayHelp();
    void accept() override;

private:
    QWidget* buildDestinationBox();
    QWidget* buildColourBox(const RgbColour& colour, int rgbFormat);
    void editNameAgain();

    QWidget* m_page = nullptr;
    const CDataColourTable* m_dataSet = nullptr;
    QString m_entryName;
    CElidedLabel* m_dataFileLabel = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    DataDestination m_destination = CurrentFile;
    QButtonGroup* m_destinationGroup = nullptr;
    QRadioButton* m_currentRadio = nullptr;
    QRadioButton* m_openRadio = nullptr;
    QRadioButton* m_newRadio = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    HelpRoute m_help;
};

#endif
