#ifndef TINTWISE_DATA_CCHARTDATATABCONTAINER_H
#define TINTWISE_DATA_CCHARTDATATABCONTAINER_H

#include "colour/ColourTypes.h"

#include <QWidget>

class CChartPage;
class CChartPoints;
class CDataGrid;
class CDataModel;
class CLabPlotView;
class CTernaryChartView;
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
    CLabPlotView* plot() const { return m_plot; }
    CTernaryChartView* ternary() const { return m_ternary; }
    CChartPoints* chartPoints() const { return m_points; }
    int gridTab() const { return m_gridTab; }
    int plotTab() const { return m_plotTab; }
    int ternaryTab() const { return m_ternaryTab; }

    // The Sample page's current pick, marked on both charts; none clears it.
    void showCurrentPick(const RgbColour& srgb, const LabColour& lab, bool none);

private:
    // A click on a chart's point shows its record in the grid.
    void revealRecord(int row);

    QTabWidget* m_tabs = nullptr;
    CDataGrid* m_grid = nullptr;
    CChartPoints* m_points = nullptr;
    CLabPlotView* m_plot = nullptr;
    CTernaryChartView* m_ternary = nullptr;
    int m_gridTab = -1;
    int m_plotTab = -1;
    int m_ternaryTab = -1;
};

#endif
