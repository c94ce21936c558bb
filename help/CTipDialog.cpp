#include "help/CTipDialog.h"

#include "help/TipsFile.h"
#include "settings/CAppSettings.h"
#include "widgets/DialogButtonRow.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

CTipDialog::CTipDialog(QWidget* parent, CAppSettings& settings, const QString& tipsPath, const HelpRoute& help)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("tipDialog"));
    addHelpKey(this, help, QStringLiteral("config.html#configTip"));

    auto* header = new QHBoxLayout;
    auto* bulb = new QLabel;
    bulb->setPixmap(QPixmap(QStringLiteral(":resources/LightBulb.png")));
    header->addWidget(bulb);
    header->addWidget(new QLabel(tr("<font color=\"#2874a6\"><h2>Did you know ..</h2></font>")));
    header->addStretch();

    // Links are only ever handed to the desktop, and only web and mail ones:
    // the view itself never follows a link, so a tip cannot open a local file.
    m_tipView = new QTextBrowser;
    m_tipView->setObjectName(QStringLiteral("tipView"));
    m_tipView->setOpenLinks(false);
    m_tipView->setOpenExternalLinks(false);
    connect(m_tipView, &QTextBrowser::anchorClicked, this, &CTipDialog::openLink);
    // Room for the longest tips at the minimum width, and no more: the dialog
    // is fixed to its size hint.
    const int margins = 2 * (m_tipView->frameWidth() + qCeil(m_tipView->document()->documentMargin()));
    m_tipView->setFixedHeight(7 * m_tipView->fontMetrics().lineSpacing() + margins);

    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, 40);
    grid->setColumnMinimumWidth(1, 350);
    grid->addWidget(m_tipView, 0, 1);

    m_showAtStartup = new QCheckBox(tr("Show \"Tip Of The Day\" at startup"));
    m_showAtStartup->setObjectName(QStringLiteral("showTipAtStartup"));
    m_showAtStartup->setChecked(m_settings.flag(CAppSettings::ShowStartTip));
    m_nextButton = new QPushButton(tr("&Next Tip"));
    m_nextButton->setObjectName(QStringLiteral("nextTipButton"));
    auto* closeButton = new QPushButton(tr("&Close"));
    closeButton->setObjectName(QStringLiteral("closeTipButton"));
    closeButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showAtStartup);
    buttons->addStretch();
    buttons->addWidget(m_nextButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_nextButton, &QPushButton::clicked, this, &CTipDialog::displayNextTip);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, this, &CTipDialog::finished);

    m_tips = readTipsFile(tipsPath);
    if (!m_tips.isEmpty()) {
        displayNextTip();
    } else {
        m_tipView->setHtml(tr("<b>No tips available.</b>"));
        m_nextButton->setEnabled(false);
    }
}

void CTipDialog::displayNextTip()
{
    if (m_tips.isEmpty())
        return;
    const int count = m_tips.size();
    const int shown = tipIndexToShow(m_settings.number(CAppSettings::StartTipIndex), count);
    m_tipView->setHtml(m_tips.at(shown));
    m_settings.set(CAppSettings::StartTipIndex, tipIndexAfter(shown, count));
}

void CTipDialog::finished()
{
    m_settings.set(CAppSettings::ShowStartTip, m_showAtStartup->isChecked());
}

void CTipDialog::openLink(const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}
