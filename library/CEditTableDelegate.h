#ifndef TINTWISE_LIBRARY_CEDITTABLEDELEGATE_H
#define TINTWISE_LIBRARY_CEDITTABLEDELEGATE_H

#include "widgets/CCellButtonDelegate.h"

// Paints the table editor's rows: the swatch and the texts, with room around
// them; its rename and delete cell buttons are the base's. A button is drawn
// hovered as the view's hover says (the viewport takes hover events), and
// pressed while the left mouse button is held on it.
class CEditTableDelegate : public CCellButtonDelegate
{
    Q_OBJECT

public:
    explicit CEditTableDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height every row is given, and the width of a button column.
    static int rowHeight(const QFontMetrics& metrics);
    static int buttonColumnWidth();

protected:
    CellButtonLook buttonLook(const QModelIndex& index, const QStyleOptionViewItem& option,
                              const QRect& rect) const override;
    void keepLook(QAbstractItemModel* model, const QModelIndex& index, CellButtonLook look) override;

private:
    QAbstractItemView* m_view;
};

#endif
