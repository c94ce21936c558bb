#include "widgets/CCellButtonDoubleClicks.h"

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
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QModelIndex index = m_view->indexAt(mouse->position().toPoint());
#else
    const QModelIndex index = m_view->indexAt(mouse->pos());
#endif
    return index.isValid() && m_buttonColumns.contains(index.column());
}
