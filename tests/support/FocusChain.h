#ifndef TINTWISE_TESTS_SUPPORT_FOCUSCHAIN_H
#define TINTWISE_TESTS_SUPPORT_FOCUSCHAIN_H

#include <QStringList>
#include <QWidget>

// The object names of the named widgets that Tab reaches in window, in the
// order it reaches them: visible, enabled and taking focus by Tab. Widgets
// without a name (a tab bar's scroll buttons, labels) are left out, so a
// test lists only the controls it cares about. The window must be shown.
inline QStringList tabFocusOrder(QWidget* window)
{
    QStringList names;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            names << widget->objectName();
    }
    return names;
}

#endif
