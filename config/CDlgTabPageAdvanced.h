#ifndef TINTWISE_CONFIG_CDLGTABPAGEADVANCED_H
#define TINTWISE_CONFIG_CDLGTABPAGEADVANCED_H

#include "config/CDlgTabPage.h"

class QCheckBox;
class QRadioButton;

// The "Advanced" page: how picked pixels are averaged, the units a match is
// scored in, and whether an image's embedded colour profile is honoured.
//
// Object names for tests: "rgbAverageRadio", "labAverageRadio",
// "percentRadio", "deltaERadio", "embeddedProfilesCheck".
class CDlgTabPageAdvanced : public CDlgTabPage
{
    Q_OBJECT

public:
    CDlgTabPageAdvanced(const QString& helpPage, CAppSettings& settings, QWidget* parent);

    void save();

private:
    QRadioButton* m_rgbAverageRadio = nullptr;
    QRadioButton* m_labAverageRadio = nullptr;
    QRadioButton* m_percentRadio = nullptr;
    QRadioButton* m_deltaERadio = nullptr;
    QCheckBox* m_embeddedProfilesCheck = nullptr;
};

#endif
