#ifndef TINTWISE_WIDGETS_CCELLBUTTONDELEGATE_H
#define TINTWISE_WIDGETS_CCELLBUTTONDELEGATE_H

#include <QPersistentModelIndex>
#include <QPoint>
#include <QStyledItemDelegate>

class QAbstractItemView;

// How a cell button is drawn.
enum class CellButtonLook { Normal = 0, Hover = 1, Pressed = 2 };

// What a list's buttons look like. Not every style draws a hovered push
// button differently: a hovered one takes hoverTint of the highlight colour,
// which shows it in any of them.
struct CellButtonStyle
{
    // The icon's side; 0 for the button's height.
    int iconSide = 0;
    qreal hoverTint = 0.4;
    // Whether a pressed button keeps the hover tint under its sunken frame.
    bool tintPressed = false;
};

// A delegate for a list whose rows end in an Edit and a Delete button drawn
// in their cells, which it paints and turns into signals. A button acts like
// a push button: the left mouse button pressed and released over the same
// cell clicks it; any other mouse button does nothing (there is no undo for
// Delete) and leaves the selection alone; a double click is one press.
//
// Where a button's hovered or pressed look is kept differs between lists: a
// subclass reads it (buttonLook) and is told of each change (keepLook). The
// subclass paints every other cell, and calls paintButton for the buttons.
class CCellButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // The view's columns that hold the buttons; a double click there is one
    // press (see CCellButtonDoubleClicks).
    CCellButtonDelegate(QAbstractItemView* view, int editColumn, int deleteColumn);

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Draws every button normally again, as when the mouse leaves the list.
    void releaseButtons(QAbstractItemModel* model);

    // The position of the last mouse event, in the view's viewport.
    QPoint lastMousePos() const { return m_lastMousePos; }

signals:
    // Direct connections: the index may be stale once the slot has run (the
    // row renamed out of place, or gone).
    void editClicked(const QModelIndex& index);
    void deleteClicked(const QModelIndex& index);

protected:
    bool isButtonColumn(int column) const { return column == m_editColumn || column == m_deleteColumn; }
    // The button the left mouse button went down on, while it is down.
    const QPersistentModelIndex& pressedIndex() const { return m_pressedIndex; }

    // Draws index's button in rect.
    void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                     const QRect& rect, const CellButtonStyle& style) const;

    // The look of index's button, drawn in rect.
    virtual CellButtonLook buttonLook(const QModelIndex& index, const QStyleOptionViewItem& option,
                                      const QRect& rect) const = 0;
    // The look of index's button changed to look.
    virtual void keepLook(QAbstractItemModel* model, const QModelIndex& index, CellButtonLook look) = 0;

private:
    // Shows index (a button cell, or none) as the one button not drawn
    // normally.
    void showButton(QAbstractItemModel* model, const QModelIndex& index, CellButtonLook look);

    int m_editColumn;
    int m_deleteColumn;
    QPoint m_lastMousePos;
    // The button drawn hovered or pressed.
    QPersistentModelIndex m_shownIndex;
    QPersistentModelIndex m_pressedIndex;
};

#endif
