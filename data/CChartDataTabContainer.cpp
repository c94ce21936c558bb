#include "data/CChartDataTabContainer.h"

#include "data/CDataGrid.h"
#include "widgets/CColourFilterProxy.h"
#include "data/CDataModel.h"
#include "data/charts/CChart3dPlot.h"
#include "data/charts/CChartPage.h"
#include "data/charts/CChartPoints.h"
#include "data/charts/CChartTernary.h"
#include "widgets/WidgetResources.h"

#include <QGridLayout>
#include <QIcon>
#include <QTabWidget>
#include <QTableView>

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

    QItemSelectionModel* selection = m_grid->view()->selectionModel();
    m_points = new CChartPoints(model, this);

    m_plot = new CChart3dPlot(m_points, selection, nullptr);
    m_plot->setObjectName(QStringLiteral("labPlot"));
    auto* plotPage = new CChartPage(m_plot, m_plot->viewActions(), this);
    plotPage->setObjectName(QStringLiteral("labPlotPage"));
    m_plotTab = m_tabs->addTab(plotPage, QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_plot3d.png")),
                               tr(""));
    m_tabs->setTabToolTip(m_plotTab, tr("See the colour data in CIE L*a*b* (3D plot)"));

    m_ternary = new CChartTernary(m_points, selection, nullptr);
    m_ternary->setObjectName(QStringLiteral("ternaryChart"));
    auto* ternaryPage = new CChartPage(m_ternary, {}, this);
    ternaryPage->setObjectName(QStringLiteral("ternaryChartPage"));
    m_ternaryTab = m_tabs->addTab(ternaryPage,
                                  QIcon(widgetResourceRoot + QStringLiteral("sm_toolbar/btn_toolbar_ternary.png")), tr(""));
    m_tabs->setTabToolTip(m_ternaryTab, tr("See the colour data's r : g : b proportions (ternary chart)"));

    connect(m_plot, &CColourChartView::recordClicked, this, &CChartDataTabContainer::revealRecord);
    connect(m_ternary, &CColourChartView::recordClicked, this, &CChartDataTabContainer::revealRecord);
}

void CChartDataTabContainer::showCurrentPick(const RgbColour& srgb, const LabColour& lab, PickPresence presence)
{
    const bool none = presence == PickPresence::None;
    CurrentPick pick;
    pick.none = none;
    pick.srgb = srgb;
    pick.lab = lab;
    m_grid->setCurrentPick(pick);
    for (CColourChartView* chart : {static_cast<CColourChartView*>(m_plot), static_cast<CColourChartView*>(m_ternary)}) {
        if (none)
            chart->clearCurrentPick();
        else
            chart->setCurrentPick(srgb, lab);
    }
}

void CChartDataTabContainer::revealRecord(int row)
{
    const QModelIndex shown = m_grid->proxy()->mapFromSource(m_grid->model()->index(row, CDataModel::NameColumn));
    if (shown.isValid())
        m_grid->view()->scrollTo(shown);
}
