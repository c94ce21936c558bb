#ifndef TINTWISE_DATA_CCHARTDATATABCONTAINER_H
#define TINTWISE_DATA_CCHARTDATATABCONTAINER_H

#include <QWidget>

class CDataGrid;
class CDataModel;
class QTabWidget;

// The tabs of the Data page. One tab for now, the grid, shown by its icon
// alone; the charts of a data set would come in tabs beside it.
class CChartDataTabContainer : public QWidget
{
    Q_OBJECT

public:
    CChartDataTabContainer(CDataModel* model, QWidget* parent);

    QTabWidget* tabs() const { return m_tabs; }
    CDataGrid* grid() const { return m_grid; }

private:
    QTabWidget* m_tabs = nullptr;
    CDataGrid* m_grid = nullptr;
    int m_gridTab = -1;
};

#endif
