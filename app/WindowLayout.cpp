#include "app/WindowLayout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

QRect defaultMainWindowRect(const QRect& screen)
{
    const int w = screen.width();
    const int h = screen.height();
    // Offset by the screen's own corner so that a primary screen that is not
    // at the origin of the virtual desktop still gets the window centred on it.
    return QRect(screen.x() + w / 20, screen.y() + h / 10, w * 90 / 100, h * 80 / 100);
}

QRect defaultHelpWindowRect(const QRect& mainRect)
{
    const int w = mainRect.width();
    const int h = mainRect.height();
    return QRect(w * 15 / 200, h / 10, w * 85 / 100, h * 80 / 100);
}

QRect fitRectToScreen(QRect rect, int minWidth, int minHeight, const QRect& screen)
{
    if (rect.width() < minWidth)
        rect.setWidth(minWidth);
    if (rect.height() < minHeight)
        rect.setHeight(minHeight);
    if (screen.isEmpty() || screen.contains(rect))
        return rect;

    // Clip first, then move: a rectangle wider than the screen that lies to
    // its right would otherwise be right-aligned and then clipped from the
    // right, leaving its left part (and the title bar's controls) off screen.
    if (rect.width() > screen.width())
        rect.setWidth(screen.width());
    if (rect.left() < screen.left())
        rect.moveLeft(screen.left());
    else if (rect.right() > screen.right())
        rect.moveRight(screen.right());

    if (rect.height() > screen.height())
        rect.setHeight(screen.height());
    if (rect.top() < screen.top())
        rect.moveTop(screen.top());
    else if (rect.bottom() > screen.bottom())
        rect.moveBottom(screen.bottom());
    return rect;
}

QRect fitRectToScreen(const QRect& rect, int minWidth, int minHeight)
{
    return fitRectToScreen(rect, minWidth, minHeight, primaryScreenGeometry());
}

QRect readWindowRect(QSettings* store, const QWidget* widget, const QString& key,
                     const QRect& defaultRect)
{
    const QSize minimum = widget ? widget->minimumSize() : QSize();
    const int minWidth = std::max(minimum.width(), minimumWindowExtent);
    const int minHeight = std::max(minimum.height(), minimumWindowExtent);
    const QRect stored = store ? store->value(key, defaultRect).toRect() : defaultRect;
    return fitRectToScreen(stored, minWidth, minHeight);
}

QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
