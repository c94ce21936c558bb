#include "widgets/CCellButtonDelegate.h"

#include "compat/QtVersionCompat.h"
#include "widgets/CCellButtonDoubleClicks.h"
#include "widgets/WidgetResources.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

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

} // namespace

CCellButtonDelegate::CCellButtonDelegate(QAbstractItemView* view, int editColumn, int deleteColumn)
    : QStyledItemDelegate(view), m_editColumn(editColumn), m_deleteColumn(deleteColumn)
{
    new CCellButtonDoubleClicks(view, {editColumn, deleteColumn});
}

void CCellButtonDelegate::paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                                      const QRect& rect, const CellButtonStyle& style) const
{
    static const QIcon edit(widgetResourceRoot + QStringLiteral("other/gridEdit.png"));
    static const QIcon remove(widgetResourceRoot + QStringLiteral("other/gridDelete.png"));

    QStyleOptionButton button;
    button.rect = rect;
    button.palette = option.palette;
    button.fontMetrics = option.fontMetrics;
    button.direction = option.direction;
    button.icon = index.column() == m_editColumn ? edit : remove;
    const int iconSide = style.iconSide > 0 ? style.iconSide : rect.height();
    button.iconSize = QSize(iconSide, iconSide);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const CellButtonLook look = buttonLook(index, option, rect);
    if (look == CellButtonLook::Pressed)
        button.state |= QStyle::State_Sunken;
    if (look == CellButtonLook::Hover || (look == CellButtonLook::Pressed && style.tintPressed)) {
        button.state |= QStyle::State_MouseOver;
        const QColor base = button.palette.color(QPalette::Button);
        const QColor tint = button.palette.color(QPalette::Highlight);
        const qreal share = style.hoverTint;
        button.palette.setColor(QPalette::Button,
                                QColor::fromRgbF((1 - share) * base.redF() + share * tint.redF(),
                                                 (1 - share) * base.greenF() + share * tint.greenF(),
                                                 (1 - share) * base.blueF() + share * tint.blueF()));
    }
    QStyle* drawing = option.widget ? option.widget->style() : QApplication::style();
    drawing->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
}

bool CCellButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (!isMouseEvent(event))
        return QStyledItemDelegate::editorEvent(event, model, option, index);

    const auto* mouse = static_cast<const QMouseEvent*>(event);
    m_lastMousePos = mouseEventPosition(mouse).toPoint();

    if (!isButtonColumn(index.column()) || !option.rect.contains(m_lastMousePos)) {
        showButton(model, QModelIndex(), CellButtonLook::Normal);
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
        showButton(model, index, m_pressedIndex == index ? CellButtonLook::Pressed : CellButtonLook::Hover);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The second press of a double click (CCellButtonDoubleClicks keeps
        // it from the view over a button): the first press already clicked.
        return true;
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_pressedIndex = index;
            showButton(model, index, CellButtonLook::Pressed);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton)
            return true;
        const bool clicked = m_pressedIndex == index;
        m_pressedIndex = QPersistentModelIndex();
        showButton(model, index, CellButtonLook::Hover);
        if (clicked) {
            // Emitted last: the rename dialog has closed, or the row is gone,
            // when the emit returns.
            if (index.column() == m_editColumn)
                emit editClicked(index);
            else
                emit deleteClicked(index);
        }
        return true;
    }
    default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}

void CCellButtonDelegate::releaseButtons(QAbstractItemModel* model)
{
    m_pressedIndex = QPersistentModelIndex();
    showButton(model, QModelIndex(), CellButtonLook::Normal);
}

void CCellButtonDelegate::showButton(QAbstractItemModel* model, const QModelIndex& index, CellButtonLook look)
{
    if (m_shownIndex.isValid() && m_shownIndex != index)
        keepLook(model, m_shownIndex, CellButtonLook::Normal);
    m_shownIndex = index;
    if (index.isValid())
        keepLook(model, index, look);
}
