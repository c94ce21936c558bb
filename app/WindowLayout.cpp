#include "app/WindowLayout.h"

#include "settings/CAppSettings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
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
    const qint64 w = mainRect.width();
    const qint64 h = mainRect.height();
    return QRect(int(w * 15 / 200), int(h / 10), int(w * 85 / 100), int(h * 80 / 100));
}

namespace {

// The extent between two int edges, taken modulo 2^32 as QRect itself keeps
// it: a stored rectangle near the integer limits has a far edge that has
// wrapped around, but its width is still the one that was stored. An empty
// rectangle gives 0 or less.
qint64 extent(int first, int last)
{
    return qint32(quint32(last) - quint32(first) + 1u);
}

// One axis of fitRectToScreen, in 64 bits so that nothing overflows: the
// extent at least minimum and at most the screen's, then the start moved so
// the whole extent lies on the screen.
void fitAxis(qint64& start, qint64& length, qint64 minimum, qint64 screenStart, qint64 screenLength)
{
    length = std::max(length, minimum);
    if (screenLength <= 0)
        return;
    length = std::min(length, screenLength);
    start = std::clamp(start, screenStart, screenStart + screenLength - length);
}

} // namespace

QRect fitRectToScreen(QRect rect, int minWidth, int minHeight, const QRect& screen)
{
    // Clip first, then move: a rectangle wider than the screen that lies to
    // its right would otherwise be right-aligned and then clipped from the
    // right, leaving its left part (and the title bar's controls) off screen.
    qint64 x = rect.left();
    qint64 y = rect.top();
    qint64 w = extent(rect.left(), rect.right());
    qint64 h = extent(rect.top(), rect.bottom());
    const bool onScreen = !screen.isEmpty();
    fitAxis(x, w, minWidth, screen.left(), onScreen ? screen.width() : 0);
    fitAxis(y, h, minHeight, screen.top(), onScreen ? screen.height() : 0);
    if (!onScreen) {
        // Nothing to fit to: keep the rectangle, but within a range where its
        // far edges cannot overflow.
        constexpr qint64 limit = 1 << 24;
        x = std::clamp<qint64>(x, -limit, limit);
        y = std::clamp<qint64>(y, -limit, limit);
        w = std::min<qint64>(w, limit);
        h = std::min<qint64>(h, limit);
    }
    return QRect(int(x), int(y), int(w), int(h));
}

QRect fitRectToScreen(const QRect& rect, int minWidth, int minHeight)
{
    return fitRectToScreen(rect, minWidth, minHeight, primaryScreenGeometry());
}

QSize effectiveMinimumSize(const QWidget* widget)
{
    return QLayout::closestAcceptableSize(widget, QSize(0, 0));
}

QRect readWindowRect(const QVariant& stored, const QWidget* widget, const QRect& defaultRect)
{
    const QSize minimum = widget ? effectiveMinimumSize(widget) : QSize();
    const int minWidth = std::max(minimum.width(), minimumWindowExtent);
    const int minHeight = std::max(minimum.height(), minimumWindowExtent);
    return fitRectToScreen(stored.isValid() ? stored.toRect() : defaultRect, minWidth, minHeight);
}

QRect restoreMainWindowLayout(const CAppSettings& settings, const QWidget* mainWindow)
{
    return readWindowRect(settings.get(CAppSettings::MainWindowLayout), mainWindow,
                          defaultMainWindowRect(primaryScreenGeometry()));
}

void restoreHelpWindowLayout(const CAppSettings& settings, const QWidget* mainWindow, QRect mainRect, QRect& helpRect,
                             QList<int>& splitterSizes)
{
    // The help window is not built yet, so the main window's minimum size
    // stands in for its own.
    helpRect
        = readWindowRect(settings.get(CAppSettings::HelpWindowLayout), mainWindow, defaultHelpWindowRect(mainRect));
    const int width = helpRect.width();
    const QVariant storedA = settings.get(CAppSettings::HelpSplitA);
    const QVariant storedB = settings.get(CAppSettings::HelpSplitB);
    const int first = storedA.isValid() ? storedA.toInt() : width / 5;
    const int second = storedB.isValid() ? storedB.toInt() : width - width / 5;
    // Hand-edited sizes are held to the window, so the splitter always shows both panes.
    splitterSizes.clear();
    splitterSizes.append(std::clamp(first, 0, std::max(width, 0)));
    splitterSizes.append(std::clamp(second, 0, std::max(width, 0)));
}

void placeWindowOnScreen(QWidget* window, const QRect& screen)
{
    // The layouts learn the sizes of the pages, polished for showing, from
    // the layout requests that this showing posted: let them run first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The frame counts too, where the platform already knows it: pos() is
    // the frame's corner, size() the inside.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize minimum = effectiveMinimumSize(window);
    const QRect fitted = fitRectToScreen(QRect(window->pos(), window->size() + frame),
                                         std::max(minimum.width(), minimumWindowExtent) + frame.width(),
                                         std::max(minimum.height(), minimumWindowExtent) + frame.height(), screen);
    const QSize inside = fitted.size() - frame;
    if (!screen.isEmpty() && (minimum.width() > inside.width() || minimum.height() > inside.height()))
        window->setMinimumSize(minimum.boundedTo(inside));
    // A maximised window is the window manager's to size.
    if (window->isMaximized())
        return;
    window->resize(inside);
    window->move(fitted.topLeft());
}

bool opensMaximised(const QSize& screen)
{
    return screen.width() < 1366 || screen.height() < 768;
}

void showMainWindow(QWidget* window, const QScreen* screen)
{
    if (!screen || !opensMaximised(screen->size())) {
        window->show();
        return;
    }
    // Where no window manager maximises (or until it does), the window
    // already fills the screen's free area.
    window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

QRect primaryScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}
