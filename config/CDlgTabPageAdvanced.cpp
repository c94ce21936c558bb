#include "config/CDlgTabPageAdvanced.h"

#include "settings/CAppSettings.h"
#include "widgets/QGroupBoxBold.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// A group of two radio buttons, the first ticked when first is true.
QGroupBoxBold* radioPair(QWidget* parent, const QString& title, QRadioButton* a, QRadioButton* b, bool first)
{
    auto* box = new QGroupBoxBold(title, parent);
    auto* layout = new QVBoxLayout;
    layout->addWidget(a);
    layout->addWidget(b);
    box->setLayout(layout);
    (first ? a : b)->setChecked(true);
    return box;
}

QRadioButton* radio(const QString& text, const char* name)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CDlgTabPageAdvanced::CDlgTabPageAdvanced(const QString& helpPage, CAppSettings& settings, QWidget* parent)
    : CDlgTabPage(helpPage, settings, parent)
{

    m_rgbAverageRadio = radio(tr("RGB (red,green,blue)"), "rgbAverageRadio");
    m_labAverageRadio = radio(tr(" CIE L*a*b*"), "labAverageRadio");
    m_percentRadio = radio(tr("Percent"), "percentRadio");
    m_deltaERadio = radio(tr("\u0394E (Delta E)"), "deltaERadio");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(radioPair(this, tr("Colour Averaging"), m_rgbAverageRadio, m_labAverageRadio,
                                settings.flag(CAppSettings::AverageInRgb)));
    layout->addWidget(radioPair(this, tr("Colour Match Units"), m_percentRadio, m_deltaERadio,
                                settings.flag(CAppSettings::ScoreAsPercent)));

    // Built after the radio groups above, so that Tab reaches it last, where
    // it is shown.
    auto* profileBox = new QGroupBoxBold(tr("Colour Profiles"), this);
    auto* profileLayout = new QVBoxLayout;
    m_embeddedProfilesCheck = new QCheckBox(tr("Use embedded colour profiles"));
    m_embeddedProfilesCheck->setObjectName(QStringLiteral("embeddedProfilesCheck"));
    m_embeddedProfilesCheck->setChecked(settings.flag(CAppSettings::UseEmbeddedProfiles));
    profileLayout->addWidget(m_embeddedProfilesCheck);
    profileBox->setLayout(profileLayout);
    layout->addWidget(profileBox);
    layout->addStretch();
}

void CDlgTabPageAdvanced::save()
{
    CAppSettings& settings = m_settings;
    settings.set(CAppSettings::AverageInRgb, m_rgbAverageRadio->isChecked());
    settings.set(CAppSettings::ScoreAsPercent, m_percentRadio->isChecked());
    settings.set(CAppSettings::UseEmbeddedProfiles, m_embeddedProfilesCheck->isChecked());
}
