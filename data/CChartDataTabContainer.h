#ifndef TINTWISE_DATA_CCHARTDATATABCONTAINER_H
#define TINTWISE_DATA_CCHARTDATATABCONTAINER_H

#include "colour/ColourMetaTypes.h"
#include "widgets/CurrentPick.h"

#include <QWidget>

class CChartPage;
class CChartPoints;
class CDataGrid;
class CDataModel;
class CChart3dPlot;
class CChartTernary;
class QTabWidget;

// The tabs of the Data page, each shown by its icon alone: the grid, the 3D
// L*a*b* plot and the ternary chart. The charts share the grid's selection,
// so a record chosen in one is chosen in all.
class CChartDataTabContainer : public QWidget
{
    Q_OBJECT

public:
    CChartDataTabContainer(CDataModel* model, QWidget* parent);

    QTabWidget* tabs() const { return m_tabs; }
    CDataGrid* grid() const { return m_grid; }
    CChart3dPlot* plot() const { return m_plot; }
    CChartTernary* ternary() const { return m_ternary; }
    CChartPoints* chartPoints() const { return m_points; }
    int gridTab() const { return m_gridTab; }
    int plotTab() const { return m_plotTab; }
    int ternaryTab() const { return m_ternaryTab; }

    // The Sample page's current pick, marked on both charts; none clears it.
    void showCurrentPick(const RgbColour& srgb, const LabColour& lab, PickPresence presence);

private:
    // A click on a chart's point shows its record in the grid.
    void revealRecord(int row);

    QTabWidget* m_tabs = nullptr;
    CDataGrid* m_grid = nullptr;
    CChartPoints* m_points = nullptr;
    CChart3dPlot* m_plot = nullptr;
    CChartTernary* m_ternary = nullptr;
    int m_gridTab = -1;
    int m_plotTab = -1;
    int m_ternaryTab = -1;
};

#endif
