#ifndef TINTWISE_DATA_CDATAGRID_H
#define TINTWISE_DATA_CDATAGRID_H

#include "widgets/CurrentPick.h"

#include <QScrollArea>

class CColourFilterProxy;
class CDataGridDelegate;
class CFilterBox;
class CDataModel;
class QTableView;

// The data grid: a frameless area holding a table view over the data model,
// with the delegate that paints swatches and cell buttons, under a filter
// box (Ctrl+F) that narrows the records shown. Only the rows in
// sight are painted, so a set of any size costs no widgets.
//
// The grid holds the set's edit commands: Undo and Redo (Ctrl+Z,
// Ctrl+Shift+Z) over the model's stack, and, in the view, Delete for the
// selected records (one step, asked first for more than one) and F2 to
// rename the current one, Enter to change its value. Object names:
// "undoAction", "redoAction", "deleteAction", "renameAction",
// "editValueAction", "duplicatesAction" (these in the rows' menu too); the header's menu "sortByHueAction", "sortByChromaAction",
// "sortByDistanceAction".
class CDataGrid : public QScrollArea
{
    Q_OBJECT

public:
    // parent is the Data page's tab container, which adds the grid as a tab.
    CDataGrid(CDataModel* model, QWidget* parent);

    QTableView* view() const { return m_view; }
    // The view shows the proxy's rows: the records the filter box lets
    // through, in the set's order (closest first for a filter by colour).
    CColourFilterProxy* proxy() const { return m_proxy; }
    CDataModel* model() const { return m_model; }
    CFilterBox* filterBox() const { return m_filterBox; }
    CDataGridDelegate* delegate() const { return m_delegate; }

    // The Sample page's pick: a value the colour dialog offers.
    // The Sample page's pick: a value the colour dialog offers, and the colour
    // the swatch column can sort by.
    void setCurrentPick(const CurrentPick& pick);
    // The swatch column's header sorts by key (hue, chroma or CIEDE2000 to
    // the pick), chosen from the header's menu.
    void sortSwatchesBy(int key);

public slots:
    void deleteSelected();
    void renameCurrent();
    // Asks for a new value of the current record.
    void editCurrentValue();
    // Lists the records that repeat another and removes those chosen.
    void removeDuplicates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();

    CDataModel* m_model = nullptr;
    CColourFilterProxy* m_proxy = nullptr;
    CFilterBox* m_filterBox = nullptr;
    QTableView* m_view = nullptr;
    CDataGridDelegate* m_delegate = nullptr;
    CurrentPick m_pick;
    QAction* m_sortByDistance = nullptr;
    QList<QAction*> m_menuActions;
};

#endif
