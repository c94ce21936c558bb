#include "widgets/CCellButtonDoubleClicks.h"

#include "compat/QtVersionCompat.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

CCellButtonDoubleClicks::CCellButtonDoubleClicks(QAbstractItemView* view, const QList<int>& buttonColumns)
    : QObject(view), m_view(view), m_buttonColumns(buttonColumns)
{
    m_viewport = view->viewport();
    m_viewport->installEventFilter(this);
}

bool CCellButtonDoubleClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_viewport || event->type() != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QModelIndex index = m_view->indexAt(mouseEventPosition(mouse).toPoint());
    return index.isValid() && m_buttonColumns.contains(index.column());
}
