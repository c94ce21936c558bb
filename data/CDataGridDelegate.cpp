#include "data/CDataGridDelegate.h"

#include "data/CDataModel.h"
#include "data/GridButtonState.h"

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QStyle>
#include <QTableView>

static_assert(int(CellButtonLook::Normal) == Normal && int(CellButtonLook::Hover) == Hover &&
                  int(CellButtonLook::Pressed) == Pressed,
              "the data set stores a button's look as its GridButtonState");

CDataGridDelegate::CDataGridDelegate(QTableView* view)
    : CCellButtonDelegate(view, CDataModel::EditColumn, CDataModel::DeleteColumn)
{
}

void CDataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell without its grid lines, which are drawn here as two filled
    // rectangles: the view's own lines, drawn as lines, cost more than all the
    // rest of a frame.
    QStyleOptionViewItem cell(option);
    cell.rect = contentRect(option.rect);
    paintCell(painter, cell, index);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QColor grid = QColor::fromRgba(
        static_cast<QRgb>(style->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
    const QRect& r = option.rect;
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), grid);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height() - 1), grid);
}

void CDataGridDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    if (column != CDataModel::SwatchColumn && !isButtonColumn(column)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    // The cell's background (and selection) without its display value, which
    // is drawn as a swatch or a button instead.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.text.clear();
    QStyle* cellStyle = cell.widget ? cell.widget->style() : QApplication::style();
    cellStyle->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    const QRect inset = option.rect.adjusted(2, 2, -2, -2);
    if (column == CDataModel::SwatchColumn) {
        QColor colour;
        colour.setNamedColor(index.data().toString());
        painter->fillRect(inset, colour);
        return;
    }
    paintButton(painter, option, index, inset, CellButtonStyle{0, 0.4, false});
}

CellButtonLook CDataGridDelegate::buttonLook(const QModelIndex& index, const QStyleOptionViewItem&,
                                             const QRect& rect) const
{
    // A stored look counts only while the mouse is on the button: the state
    // of a cell the mouse left without an event on it may be stale.
    if (!rect.contains(lastMousePos()))
        return CellButtonLook::Normal;
    switch (index.data().toInt()) {
    case Hover:
        return CellButtonLook::Hover;
    case Pressed:
        return CellButtonLook::Pressed;
    default:
        return CellButtonLook::Normal;
    }
}

void CDataGridDelegate::keepLook(QAbstractItemModel* model, const QModelIndex& index, CellButtonLook look)
{
    model->setData(index, int(look), Qt::EditRole);
}
