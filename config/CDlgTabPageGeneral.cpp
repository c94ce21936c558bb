#include "config/CDlgTabPageGeneral.h"

#include "settings/CAppSettings.h"
#include "settings/Product.h"
#include "settings/SettingRows.h"
#include "update/CUpdateCheck.h"
#include "widgets/QGroupBoxBold.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QRadioButton* addRadio(QVBoxLayout* layout, const QString& text, const char* name)
{
    auto* radio = new QRadioButton(text);
    radio->setObjectName(QLatin1String(name));
    layout->addWidget(radio);
    return radio;
}

} // namespace

CDlgTabPageGeneral::CDlgTabPageGeneral(const QString& helpPage, CAppSettings& settings, QWidget* parent)
    : CDlgTabPage(helpPage, settings, parent)
{

    auto* formatBox = new QGroupBoxBold(tr("RGB Display Format"), this);
    auto* formatLayout = new QVBoxLayout;
    m_integerRadio = addRadio(formatLayout, tr("Integer (0 - 255)"), "rgbIntegerRadio");
    m_decimalRadio = addRadio(formatLayout, tr("Decimal (0.0 - 1.0)"), "rgbDecimalRadio");
    m_hexRadio = addRadio(formatLayout, tr("Hex (0x00 - 0xff)"), "rgbHexRadio");
    formatBox->setLayout(formatLayout);
    // Any value but the first two shows as Hex, the last format there is.
    if (settings.number(CAppSettings::RgbFormat) == int(RgbDisplayFormat::Integer))
        m_integerRadio->setChecked(true);
    else if (settings.number(CAppSettings::RgbFormat) == int(RgbDisplayFormat::Decimal))
        m_decimalRadio->setChecked(true);
    else
        m_hexRadio->setChecked(true);

    // The choices are the setting's range, so a value from outside it shows
    // at the nearer end.
    const SettingRow* row = &settingRow(CAppSettings::MaxRecordsDisplay);
    auto* resultsBox = new QGroupBoxBold(tr("Number of Matching Results"), this);
    auto* resultsLayout = new QVBoxLayout;
    resultsLayout->addWidget(new QLabel(tr("Minimum To Display:")));
    m_maxRecordsCombo = new QComboBox;
    m_maxRecordsCombo->setObjectName(QStringLiteral("maxRecordsCombo"));
    for (int count = row->minimum; count <= row->maximum; ++count)
        m_maxRecordsCombo->addItem(QString::number(count), count);
    m_maxRecordsCombo->setCurrentIndex(m_maxRecordsCombo->findData(
        std::clamp(settings.number(CAppSettings::MaxRecordsDisplay), row->minimum, row->maximum)));
    resultsLayout->addWidget(m_maxRecordsCombo);
    resultsLayout->addStretch();
    resultsBox->setLayout(resultsLayout);

    auto* tipBox = new QGroupBoxBold(tr("Tip Of The Day"), this);
    auto* tipLayout = new QVBoxLayout;
    m_showStartTipCheck = new QCheckBox(tr("Show \"Tip Of The Day\" at startup"));
    m_showStartTipCheck->setObjectName(QStringLiteral("showStartTipCheck"));
    m_showStartTipCheck->setChecked(settings.flag(CAppSettings::ShowStartTip));
    tipLayout->addWidget(m_showStartTipCheck);
    tipBox->setLayout(tipLayout);

    auto* checkBox = new QGroupBoxBold(tr("Check For New Version"), this);
    auto* checkLayout = new QVBoxLayout;
    m_checkButton = new QPushButton(tr("Chec&k"));
    m_checkButton->setObjectName(QStringLiteral("checkUpdateButton"));
    m_checkButton->setAutoDefault(false);
    checkLayout->addWidget(m_checkButton);
    checkBox->setLayout(checkLayout);
    connect(m_checkButton, &QPushButton::clicked, this, &CDlgTabPageGeneral::checkForUpdates);

    auto* layout = new QVBoxLayout(this);
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(formatBox);
    firstRow->addWidget(resultsBox);
    layout->addLayout(firstRow);
    auto* tipRow = new QHBoxLayout;
    tipRow->addWidget(tipBox);
    layout->addLayout(tipRow);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(checkBox);
    checkRow->addStretch();
    layout->addLayout(checkRow);
    layout->addStretch();
}

void CDlgTabPageGeneral::save()
{
    CAppSettings& settings = m_settings;
    if (m_integerRadio->isChecked())
        settings.set(CAppSettings::RgbFormat, int(RgbDisplayFormat::Integer));
    else if (m_decimalRadio->isChecked())
        settings.set(CAppSettings::RgbFormat, int(RgbDisplayFormat::Decimal));
    else
        settings.set(CAppSettings::RgbFormat, int(RgbDisplayFormat::Hex));
    settings.set(CAppSettings::MaxRecordsDisplay, m_maxRecordsCombo->currentData().toInt());
    settings.set(CAppSettings::ShowStartTip, m_showStartTipCheck->isChecked());
}

void CDlgTabPageGeneral::checkForUpdates()
{
    const QMessageBox::StandardButton answer = QMessageBox::question(
        this, productVersionTitle(),
        tr("This application needs to connect to the internet to check for any updates.\nWould you like to "
           "proceed?"),
        QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    CUpdateCheck checker(m_settings.text(CAppSettings::UpdateEndpoint));
    checker.setHelpRoute(m_help);
    checker.checkForNewVersion(this);
}
