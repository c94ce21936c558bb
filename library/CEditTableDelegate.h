#ifndef TINTWISE_LIBRARY_CEDITTABLEDELEGATE_H
#define TINTWISE_LIBRARY_CEDITTABLEDELEGATE_H

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the table editor's rows: the swatch, the name, and the rename and
// delete buttons, which it turns into signals. A button acts as a push
// button: the left mouse button pressed and released on the same cell.
class CEditTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CEditTableDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The height every row is given, and the width of a button column.
    static int rowHeight(const QFontMetrics& metrics);
    static int buttonColumnWidth();

signals:
    void renameRequestedSignal(int row);
    void deleteRequestedSignal(int row);

private:
    void setPressed(const QModelIndex& index);

    QAbstractItemView* m_view;
    // The button the left mouse button went down on.
    QPersistentModelIndex m_pressed;
};

#endif
