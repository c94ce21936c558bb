#include "library/CLibColourTableDlg.h"

#include "library/CLibColourTableTabGeneral.h"
#include "library/CLibColourTableTabImport.h"
#include "settings/Product.h"
#include "widgets/DialogButtonRow.h"
#include "widgets/HelpRoute.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString maintenanceHelpPage = QStringLiteral("library.html#libMaintTabA");
const QString importHelpPage = QStringLiteral("library.html#libMaintTabB");

} // namespace

CLibColourTableDlg::CLibColourTableDlg(QWidget* parent, CAppSettings& settings, const HelpRoute& help)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
    , m_help(help)
{
    setWindowTitle(productName() + tr(" - Library Maintenance"));
    setWindowModality(Qt::WindowModal);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("maintenanceTabs"));
    m_generalTab = new CLibColourTableTabGeneral(maintenanceHelpPage, settings, help, m_tabs);
    m_importTab = new CLibColourTableTabImport(importHelpPage, settings, help, m_tabs);
    m_tabs->addTab(m_generalTab, tr("Maintenance"));
    m_tabs->addTab(m_importTab, tr("Import"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(createDialogRule(this));
    auto* buttonRow = new QHBoxLayout;
    m_helpButton = new QPushButton(tr("&Help"), this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    m_helpButton->setAutoDefault(false);
    m_closeButton = new QPushButton(tr("C&lose"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    buttonRow->addWidget(m_helpButton);
    buttonRow->addStretch();
    buttonRow->addWidget(m_closeButton);
    layout->addLayout(buttonRow);

    setMinimumSize(250, 200);

    connect(m_helpButton, &QPushButton::clicked, this, &CLibColourTableDlg::displayHelp);
    connect(m_closeButton, &QPushButton::clicked, this, &CLibColourTableDlg::accept);
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, &CLibColourTableDlg::displayHelp);

    // An imported table shows in the Maintenance tab's list at once.
    connect(m_importTab, &CLibColourTableTabBase::tablesChanged, m_generalTab,
            &CLibColourTableTabGeneral::refreshTableList);
}

bool CLibColourTableDlg::libraryChanged() const
{
    return m_generalTab->hasChanged() || m_importTab->hasChanged();
}

void CLibColourTableDlg::displayHelp()
{
    const auto* tab = qobject_cast<const CLibColourTableTabBase*>(m_tabs->currentWidget());
    const QString page = tab ? tab->helpPage() : QString();
    showHelp(m_help, page.isEmpty() ? maintenanceHelpPage : page);
}

void CLibColourTableDlg::setCurrentPick(const CurrentPick& pick)
{
    m_generalTab->setCurrentPick(pick);
}
