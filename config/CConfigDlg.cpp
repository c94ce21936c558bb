#include "config/CConfigDlg.h"

#include "config/CDlgTabPageAdvanced.h"
#include "config/CDlgTabPageFolders.h"
#include "config/CDlgTabPageGeneral.h"
#include "settings/Product.h"
#include "widgets/DialogButtonRow.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CConfigDlg::CConfigDlg(QWidget* parent, CAppSettings& settings, const HelpRoute& help)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_help(help)
{
    setWindowTitle(productName() + tr(" - Configuration"));
    setWindowModality(Qt::WindowModal);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("configTabs"));
    m_generalPage = new CDlgTabPageGeneral(QStringLiteral("config.html#configGeneral"), settings, m_tabs);
    m_generalPage->setHelpRoute(help);
    m_generalPage->setObjectName(QStringLiteral("generalPage"));
    m_foldersPage = new CDlgTabPageFolders(QStringLiteral("config.html#configFolders"), settings, m_tabs);
    m_foldersPage->setObjectName(QStringLiteral("foldersPage"));
    m_advancedPage = new CDlgTabPageAdvanced(QStringLiteral("config.html#configAdvanced"), settings, m_tabs);
    m_advancedPage->setObjectName(QStringLiteral("advancedPage"));
    m_tabs->addTab(m_generalPage, tr("General"));
    m_tabs->addTab(m_foldersPage, tr("Data Folders"));
    m_tabs->addTab(m_advancedPage, tr("Advanced"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    const DialogButtons buttons = addDialogButtonRow(layout, this, HelpButton::Shown);
    m_helpButton = buttons.help;
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;
    setMinimumSize(100, 100);

    connect(m_helpButton, &QPushButton::clicked, this, &CConfigDlg::displayHelp);
    connect(m_okButton, &QPushButton::clicked, this, &CConfigDlg::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &CConfigDlg::reject);
}

bool CConfigDlg::libraryFolderChanged() const
{
    return m_foldersPage->libraryFolderChanged();
}

void CConfigDlg::displayHelp()
{
    const auto* page = qobject_cast<const CDlgTabPage*>(m_tabs->currentWidget());
    const QString helpPage = page ? page->helpPage() : QString();
    showHelp(m_help, helpPage.isEmpty() ? QStringLiteral("config.html") : helpPage);
}

void CConfigDlg::accept()
{
    // Every page is saved, always in this order; none refuses its input.
    m_generalPage->save();
    m_foldersPage->save();
    m_advancedPage->save();
    QDialog::accept();
}
