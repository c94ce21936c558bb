#ifndef TINTWISE_DATA_CDATAGRIDDELEGATE_H
#define TINTWISE_DATA_CDATAGRIDDELEGATE_H

#include "widgets/CCellButtonDelegate.h"

class QTableView;

// Paints the data grid's cells with their grid lines and the swatch column;
// its Edit and Delete cell buttons are the base's. The look of a button
// (normal, hover, pressed) is kept in the model (the data set's button
// states) and shown only while the mouse is on it.
class CDataGridDelegate : public CCellButtonDelegate
{
    Q_OBJECT

public:
    explicit CDataGridDelegate(QTableView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // A cell without its grid lines (right and bottom).
    static QRect contentRect(const QRect& cell) { return cell.adjusted(0, 0, -1, -1); }

protected:
    CellButtonLook buttonLook(const QModelIndex& index, const QStyleOptionViewItem& option,
                              const QRect& rect) const override;
    void keepLook(QAbstractItemModel* model, const QModelIndex& index, CellButtonLook look) override;

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

#endif
