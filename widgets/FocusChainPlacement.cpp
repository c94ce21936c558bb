#include "widgets/FocusChainPlacement.h"

#include <QWidget>

namespace {

// QWidget::setTabOrder() leaves widgets that take no focus where they are:
// such a widget takes focus by Tab while it is moved. One with a focus proxy
// is left alone, as its policy would pass to the proxy.
class TabFocusWhileMoved
{
public:
    explicit TabFocusWhileMoved(QWidget* widget)
        : m_widget(widget->focusPolicy() == Qt::NoFocus && !widget->focusProxy() ? widget : nullptr)
    {
        if (m_widget)
            m_widget->setFocusPolicy(Qt::TabFocus);
    }
    ~TabFocusWhileMoved()
    {
        if (m_widget)
            m_widget->setFocusPolicy(Qt::NoFocus);
    }
    TabFocusWhileMoved(const TabFocusWhileMoved&) = delete;
    TabFocusWhileMoved& operator=(const TabFocusWhileMoved&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

void placeInFocusChainAfter(QWidget* anchor, QWidget* widget)
{
    if (!anchor || !widget || anchor == widget || anchor->window() != widget->window())
        return;
    const TabFocusWhileMoved anchorFocus(anchor);
    const TabFocusWhileMoved widgetFocus(widget);
    QWidget::setTabOrder(anchor, widget);
}
