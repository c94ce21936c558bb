#include "library/CEditTableDelegate.h"

#include "library/CEditTableModel.h"
#include "widgets/WidgetResources.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int iconSize = 16;
// Room around a cell's contents, as in the match results.
constexpr int horizontalPadding = 5;
constexpr int verticalPadding = 3;

bool isButtonColumn(int column)
{
    return column == CEditTableModel::RenameColumn || column == CEditTableModel::DeleteColumn;
}

const QIcon& buttonIcon(int column)
{
    static const QIcon rename(widgetResourceRoot + QStringLiteral("other/gridEdit.png"));
    static const QIcon remove(widgetResourceRoot + QStringLiteral("other/gridDelete.png"));
    return column == CEditTableModel::RenameColumn ? rename : remove;
}

QRect contentRect(const QRect& cell)
{
    return cell.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
}

} // namespace

CEditTableDelegate::CEditTableDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view) {}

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
    if (!isButtonColumn(column))
        return;

    QStyleOptionButton button;
    button.rect = inner;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    button.direction = option.direction;
    button.icon = buttonIcon(column);
    button.iconSize = QSize(iconSize, iconSize);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const bool mouseOver = option.state & QStyle::State_MouseOver;
    if (mouseOver) {
        button.state |= QStyle::State_MouseOver;
        // Not every style draws a hovered push button differently; a tint
        // of the highlight colour shows it in any of them.
        const QColor base = button.palette.color(QPalette::Button);
        const QColor tint = button.palette.color(QPalette::Highlight);
        button.palette.setColor(QPalette::Button, QColor::fromRgbF(0.7 * base.redF() + 0.3 * tint.redF(),
                                                                   0.7 * base.greenF() + 0.3 * tint.greenF(),
                                                                   0.7 * base.blueF() + 0.3 * tint.blueF()));
    }
    // Sunken while held down over it; a press that ended elsewhere is over.
    if (mouseOver && m_pressed == index && (QApplication::mouseButtons() & Qt::LeftButton))
        button.state |= QStyle::State_Sunken;
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool CEditTableDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                     const QModelIndex& index)
{
    if (!isButtonColumn(index.column()))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The second press of a double click (CCellButtonDoubleClicks keeps
        // it from the view over a button): the first press already clicked.
        return true;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setPressed(index);
        return true;
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return true;
        const bool clicked = m_pressed == index;
        setPressed(QModelIndex());
        // Emitted last: the row may be gone, or the rows renumbered, when the
        // connected slot returns.
        if (clicked && index.column() == CEditTableModel::RenameColumn)
            emit renameRequestedSignal(index.row());
        else if (clicked)
            emit deleteRequestedSignal(index.row());
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

void CEditTableDelegate::setPressed(const QModelIndex& index)
{
    if (m_pressed.isValid())
        m_view->update(m_pressed);
    m_pressed = index;
    if (index.isValid())
        m_view->update(index);
}
