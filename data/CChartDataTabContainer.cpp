#include "data/CChartDataTabContainer.h"

#include "data/CDataGrid.h"
#include "widgets/WidgetResources.h"

#include <QGridLayout>
#include <QIcon>
#include <QTabWidget>

CChartDataTabContainer::CChartDataTabContainer(CDataModel* model, QWidget* parent) : QWidget(parent)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("dataTabs"));
    m_tabs->setIconSize(QSize(46, 34));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    m_grid = new CDataGrid(model, this);
    m_grid->setObjectName(QStringLiteral("dataGrid"));
    m_gridTab = m_tabs->addTab(m_grid, QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_table.png")),
                               tr(""));
    m_tabs->setTabToolTip(m_gridTab, tr("View and edit colour data"));
}
