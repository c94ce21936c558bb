#ifndef TINTWISE_WIDGETS_SCREENFIT_H
#define TINTWISE_WIDGETS_SCREENFIT_H

#include <QRect>
#include <QSize>

class QWidget;

// wanted, made no larger than the room available leaves once frameHeight is
// kept free for the window manager's title bar, yet never smaller than
// minimum: a dialog that asks for room for many rows opens with fewer on a
// small screen instead of running off its bottom edge.
QSize sizeWithinScreen(const QSize& wanted, const QSize& minimum, const QRect& available, int frameHeight);

// Resizes window to wanted, bounded by the available geometry of the screen
// its parent is on (or its own when it has none) and by its minimum size hint.
void resizeWithinScreen(QWidget* window, const QSize& wanted);

#endif
