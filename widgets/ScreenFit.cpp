#include "widgets/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

QSize sizeWithinScreen(const QSize& wanted, const QSize& minimum, const QRect& available, int frameHeight)
{
    if (available.isEmpty())
        return wanted;
    const int roomWidth = available.width();
    const int roomHeight = available.height() - std::max(0, frameHeight);
    return QSize(std::max(minimum.width(), std::min(wanted.width(), roomWidth)),
                 std::max(minimum.height(), std::min(wanted.height(), roomHeight)));
}

void resizeWithinScreen(QWidget* window, const QSize& wanted)
{
    const QWidget* placed = window->parentWidget() ? window->parentWidget() : window;
    const QScreen* screen = placed->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // The frame is not known before the window is shown; a title bar's
    // height and a border's width on each side stand in for it.
    const QStyle* style = window->style();
    const int frameHeight = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) +
                            2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
    window->resize(sizeWithinScreen(wanted, window->minimumSizeHint(), available, frameHeight));
}
