#ifndef TINTWISE_CONFIG_CDLGTABPAGEGENERAL_H
#define TINTWISE_CONFIG_CDLGTABPAGEGENERAL_H

#include "config/CDlgTabPage.h"
#include "widgets/HelpRoute.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

// The "General" page: the RGB display format, how many match results are
// always listed, the tip of the day, and the new-version check. Loads from
// the settings object when built; save() writes its values back.
//
// Object names for tests: "rgbIntegerRadio", "rgbDecimalRadio",
// "rgbHexRadio", "maxRecordsCombo", "showStartTipCheck", "checkUpdateButton".
class CDlgTabPageGeneral : public CDlgTabPage
{
    Q_OBJECT

public:
    CDlgTabPageGeneral(const QString& helpPage, CAppSettings& settings, QWidget* parent);

    void save();
    // Where F1 in the new-version check's dialogs asks for help.
    void setHelpRoute(const HelpRoute& help) { m_help = help; }

private slots:
    // Asks before going on the internet; only Yes runs the check.
    void checkForUpdates();

private:
    QRadioButton* m_integerRadio = nullptr;
    QRadioButton* m_decimalRadio = nullptr;
    QRadioButton* m_hexRadio = nullptr;
    QComboBox* m_maxRecordsCombo = nullptr;
    QCheckBox* m_showStartTipCheck = nullptr;
    QPushButton* m_checkButton = nullptr;
    HelpRoute m_help;
};

#endif
