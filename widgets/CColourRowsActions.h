#ifndef TINTWISE_WIDGETS_CCOLOURROWSACTIONS_H
#define TINTWISE_WIDGETS_CCOLOURROWSACTIONS_H

#include "widgets/ColourClipboard.h"

#include <QObject>
#include <QPoint>
#include <QVector>

#include <functional>

class CColourCopyActions;
class QAbstractItemView;
class QMenu;

// Copying and dragging the colours of a list's rows (match results, data
// records, table entries): a context menu with Copy and Copy As, Ctrl+C for
// the selected rows (one line each), and a row dragged out of the list as a
// colour (text and colour data). The rows are those selected when the row
// acted on is one of them, else that row alone. The list's model stays as
// it is; the owner says what colour a row holds.
class CColourRowsActions : public QObject
{
    Q_OBJECT

public:
    using RowColour = std::function<bool(int row, ClipboardColour* colour)>;

    // extraMenu (may be null) is called with the context menu before it
    // opens, to add the owner's own commands.
    CColourRowsActions(QAbstractItemView* view, RowColour rowColour,
                       std::function<void(QMenu*, int row)> extraMenu = nullptr);

    CColourCopyActions* copyActions() const { return m_copy; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<ClipboardColour> colours() const;
    QVector<int> rowsFor(int row) const;
    void showMenu(const QPoint& position);
    void startDrag();

    QAbstractItemView* m_view;
    // The view's viewport, whose events are filtered. Kept, so that events
    // it gets while the view is being destroyed are told apart without
    // calling the half-destroyed view.
    QWidget* m_viewport;
    RowColour m_rowColour;
    std::function<void(QMenu*, int)> m_extraMenu;
    CColourCopyActions* m_copy = nullptr;
    // The row a context menu or a drag acts on; -1 for the selection.
    int m_actedRow = -1;
    QPoint m_pressPosition;
    int m_pressRow = -1;
};

#endif
