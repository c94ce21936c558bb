#ifndef TINTWISE_WIDGETS_CNAMECOLUMNFIT_H
#define TINTWISE_WIDGETS_CNAMECOLUMNFIT_H

#include <QObject>
#include <QPointer>

class QTableView;
class QWidget;

// Gives a table view's name column the width the other columns leave, never
// less than a minimum, so that the names get the room a wider window has
// and a narrow one scrolls sideways instead of squeezing them. The column
// stays resizable: once the user has dragged its edge, the width is theirs.
// Owned by the view.
class CNameColumnFit : public QObject
{
    Q_OBJECT

public:
    CNameColumnFit(QTableView* view, int nameColumn, int minimumWidth);

    // Fits the column now (the view's columns changed width).
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView* m_view;
    // The viewport watched. Its events still come while the view is being
    // destroyed (this filter goes with the view's QObject part, after the
    // rest of the view is gone), when the view must not be asked for it.
    QPointer<QWidget> m_viewport;
    int m_column;
    int m_minimum;
    bool m_fitting = false;
    bool m_userWidth = false;
};

#endif
