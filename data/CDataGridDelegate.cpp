#include "data/CDataGridDelegate.h"

#include "compat/QtVersionCompat.h"
#include "data/CDataModel.h"
#include "data/GridButtonState.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

bool isButtonColumn(int column)
{
    return column == CDataModel::EditColumn || column == CDataModel::DeleteColumn;
}

bool isMouseEvent(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        return true;
    default:
        return false;
    }
}

const QIcon& buttonIcon(int column)
{
    static const QIcon edit(widgetResourceRoot + QStringLiteral("other/gridEdit.png"));
    static const QIcon remove(widgetResourceRoot + QStringLiteral("other/gridDelete.png"));
    return column == CDataModel::EditColumn ? edit : remove;
}

} // namespace

CDataGridDelegate::CDataGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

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

    QStyleOptionButton button;
    button.rect = inset;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    button.direction = option.direction;
    button.icon = buttonIcon(column);
    button.iconSize = QSize(inset.height(), inset.height());
    button.state = QStyle::State_Enabled;
    // A stored look counts only while the mouse is on the button: the state
    // of a cell the mouse left without an event on it may be stale.
    if (inset.contains(m_lastMousePos)) {
        const int state = index.data().toInt();
        if (state == Hover) {
            button.state |= QStyle::State_MouseOver;
            // Not every style draws a hovered push button differently; a
            // tint of the highlight colour shows it in any of them.
            const QColor base = button.palette.color(QPalette::Button);
            const QColor tint = button.palette.color(QPalette::Highlight);
            button.palette.setColor(QPalette::Button,
                                    QColor::fromRgbF(0.6 * base.redF() + 0.4 * tint.redF(),
                                                     0.6 * base.greenF() + 0.4 * tint.greenF(),
                                                     0.6 * base.blueF() + 0.4 * tint.blueF()));
        } else if (state == Pressed) {
            button.state |= QStyle::State_Sunken;
        }
    }
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter, nullptr);
}

bool CDataGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    if (!isMouseEvent(event))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    const auto* mouse = static_cast<const QMouseEvent*>(event);
    m_lastMousePos = mouseEventPosition(mouse).toPoint();

    if (!isButtonColumn(index.column()) || !option.rect.contains(m_lastMousePos)) {
        showButton(model, QModelIndex(), Normal);
        // A press elsewhere, or a move with the button up, ends any click
        // begun on a button.
        if (event->type() != QEvent::MouseMove || !(mouse->buttons() & Qt::LeftButton))
            m_pressedIndex = QPersistentModelIndex();
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    switch (event->type()) {
    case QEvent::MouseMove: {
        if (!(mouse->buttons() & Qt::LeftButton))
            m_pressedIndex = QPersistentModelIndex();
        // Back over the pressed button with the button still down: pressed
        // again, as a push button shows it.
        showButton(model, index, m_pressedIndex == index ? Pressed : Hover);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click (CCellButtonDoubleClicks keeps
        // it from the view over a button): the first press already clicked.
        return true;
    case QEvent::MouseButtonPress:
        // Any other mouse button changes nothing (there is no undo for
        // Delete) and leaves the selection alone.
        if (mouse->button() == Qt::LeftButton) {
            m_pressedIndex = index;
            showButton(model, index, Pressed);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton)
            return true;
        const bool clicked = m_pressedIndex == index;
        m_pressedIndex = QPersistentModelIndex();
        showButton(model, index, Hover);
        if (clicked) {
            // Direct connections: the rename dialog has closed, or the record
            // is gone, when the emit returns; index may be stale after it.
            if (index.column() == CDataModel::EditColumn)
                emit editRecordSignal(index);
            else
                emit deleteRecordSignal(index);
        }
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

void CDataGridDelegate::releaseButtons(QAbstractItemModel* model)
{
    m_pressedIndex = QPersistentModelIndex();
    showButton(model, QModelIndex(), Normal);
}

void CDataGridDelegate::showButton(QAbstractItemModel* model, const QModelIndex& index, int state)
{
    if (m_shownIndex.isValid() && m_shownIndex != index)
        model->setData(m_shownIndex, int(Normal), Qt::EditRole);
    m_shownIndex = index;
    if (index.isValid())
        model->setData(index, state, Qt::EditRole);
}
