#ifndef TINTWISE_WIDGETS_CELLBUTTONDOUBLECLICKS_H
#define TINTWISE_WIDGETS_CELLBUTTONDOUBLECLICKS_H

#include <QList>
#include <QObject>

class QAbstractItemView;

// Makes a double click on a button drawn in a cell one press of it, as on a
// push button. A double click arrives as press, release, double click,
// release; the first press and release have already clicked the button (and
// a Delete has moved the next row up under the pointer). The item view
// turns a double click on a cell other than the one last pressed into a new
// press, which would click the button of that next row: the double click is
// swallowed here, before the view sees it, over the given button columns.
// Installed on the view's viewport; owned by the view.
class CCellButtonDoubleClicks : public QObject
{
    Q_OBJECT

public:
    CCellButtonDoubleClicks(QAbstractItemView* view, const QList<int>& buttonColumns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view;
    // The view's viewport, kept so that the events it gets while the view is
    // being destroyed are told apart without calling the half-destroyed view.
    QWidget* m_viewport;
    QList<int> m_buttonColumns;
};

#endif
