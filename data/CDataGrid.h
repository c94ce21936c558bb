#ifndef TINTWISE_DATA_CDATAGRID_H
#define TINTWISE_DATA_CDATAGRID_H

#include <QScrollArea>

class CDataGridDelegate;
class CDataModel;
class QTableView;

// The data grid: a frameless area holding a table view over the data model,
// with the delegate that paints swatches and cell buttons. Only the rows in
// sight are painted, so a set of any size costs no widgets.
class CDataGrid : public QScrollArea
{
    Q_OBJECT

public:
    // parent is the Data page's tab container, which adds the grid as a tab.
    CDataGrid(CDataModel* model, QWidget* parent);

    QTableView* view() const { return m_view; }
    CDataGridDelegate* delegate() const { return m_delegate; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_view = nullptr;
    CDataGridDelegate* m_delegate = nullptr;
};

#endif
