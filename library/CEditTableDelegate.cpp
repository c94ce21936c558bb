#include "library/CEditTableDelegate.h"

#include "library/CEditTableModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int iconSize = 16;
// Room around a cell's contents, as in the match results.
constexpr int horizontalPadding = 5;
constexpr int verticalPadding = 3;

QRect contentRect(const QRect& cell)
{
    return cell.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
}

} // namespace

CEditTableDelegate::CEditTableDelegate(QAbstractItemView* view)
    : CCellButtonDelegate(view, CEditTableModel::RenameColumn, CEditTableModel::DeleteColumn), m_view(view)
{
}

int CEditTableDelegate::rowHeight(const QFontMetrics& metrics)
{
    // A button holds its 16-pixel icon with a few pixels of frame.
    return qMax(metrics.height(), iconSize + 6) + 2 * verticalPadding;
}

int CEditTableDelegate::buttonColumnWidth()
{
    return iconSize + 12 + 2 * horizontalPadding;
}

void CEditTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int column = index.column();
    if (column != CEditTableModel::SwatchColumn && !isButtonColumn(column)) {
        QStyleOptionViewItem text(option);
        text.rect = option.rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
        QStyledItemDelegate::paint(painter, text, index);
        return;
    }

    const QRect inner = contentRect(option.rect);
    if (column == CEditTableModel::SwatchColumn) {
        // Outlined, so that a colour near the base colour (white on white)
        // still shows as a swatch.
        painter->fillRect(inner, QColor(index.data(CEditTableModel::SwatchColourRole).toString()));
        painter->save();
        painter->setPen(option.palette.color(QPalette::Dark));
        painter->drawRect(inner.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    // Held down, a button stays tinted as the mouse is still on it.
    paintButton(painter, option, index, inner, CellButtonStyle{iconSize, 0.3, true});
}

CellButtonLook CEditTableDelegate::buttonLook(const QModelIndex& index, const QStyleOptionViewItem& option,
                                              const QRect&) const
{
    if (!(option.state & QStyle::State_MouseOver))
        return CellButtonLook::Normal;
    // Sunken while held down over it; a press that ended elsewhere is over.
    if (pressedIndex() == index && (QApplication::mouseButtons() & Qt::LeftButton))
        return CellButtonLook::Pressed;
    return CellButtonLook::Hover;
}

void CEditTableDelegate::keepLook(QAbstractItemModel*, const QModelIndex& index, CellButtonLook)
{
    // The view keeps the hover; the pressed button is the base's. Only the
    // cell is drawn again.
    m_view->update(index);
}
