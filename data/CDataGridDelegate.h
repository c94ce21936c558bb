#ifndef TINTWISE_DATA_CDATAGRIDDELEGATE_H
#define TINTWISE_DATA_CDATAGRIDDELEGATE_H

#include <QPersistentModelIndex>
#include <QPoint>
#include <QStyledItemDelegate>

class QAbstractItemModel;

// Paints the data grid's swatch column and its Edit and Delete cell buttons,
// and turns clicks on those buttons into signals. A button acts like a push
// button: the left button pressed and released over the same cell; any other
// button does nothing. The look of a button (normal, hover, pressed) is kept
// in the model and shown only while the mouse is on it.
class CDataGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CDataGridDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Draws every button normally again, as when the mouse leaves the grid.
    void releaseButtons(QAbstractItemModel* model);

    // The position of the last mouse event, in the view's viewport.
    QPoint lastMousePos() const { return m_lastMousePos; }

    // A cell without its grid lines (right and bottom).
    static QRect contentRect(const QRect& cell) { return cell.adjusted(0, 0, -1, -1); }

signals:
    void editRecordSignal(const QModelIndex& index);
    void deleteRecordSignal(const QModelIndex& index);

private:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Shows index (a button cell, or none) as the one button not drawn normally.
    void showButton(QAbstractItemModel* model, const QModelIndex& index, int state);

    QPoint m_lastMousePos;
    // The button drawn hovered or pressed.
    QPersistentModelIndex m_shownIndex;
    // The button the left mouse button went down on.
    QPersistentModelIndex m_pressedIndex;
};

#endif
