#ifndef TINTWISE_SAMPLING_SELECTIONMARKERS_H
#define TINTWISE_SAMPLING_SELECTIONMARKERS_H

#include <QList>
#include <QRect>
#include <QSize>

class QFont;
class QImage;
class QPainter;

// Frames and numbers the sampled areas of the multiple selection, drawn with
// painter over an area of the given size: rectangles[i], in the area's
// pixels, is item i + 1. Each area gets a light frame just around it inside
// a dark one, and its number light with a dark edge, so that they show on any
// colour; frames and numbers stay inside the area.
// The numbers are scale times their size of 16 pixels, and the lines scale
// times their width of one pixel, rounded (scale is the screen's device pixel
// ratio when area is in device pixels).
void paintSelectionMarkers(QPainter& painter, const QSize& area, const QList<QRect>& rectangles,
                           double scale = 1.0);
// The same on image, rectangles in its own pixels.
void paintSelectionMarkers(QImage& image, const QList<QRect>& rectangles);

// The font of the numbers: base at 16 pixels times scale, unsmoothed.
QFont selectionLabelFont(const QFont& base, double scale);
// The width of each of the two lines of a frame at scale: at least one pixel.
int selectionLineWidth(double scale);

// Where the numbers go (boxes[i] holds item i + 1's), in font, inside area.
// A number sits beside its frame, right of it in the area's left half and
// left of it otherwise; where that covers a number placed before or a frame,
// it takes the nearest free place around its frame. No two numbers (with
// their one-pixel edges) overlap: a number with no free place left is a null
// rectangle and is not drawn.
QList<QRect> selectionLabelBoxes(const QFont& font, const QSize& area, const QList<QRect>& rectangles,
                                 int lineWidth = 1);

// The device pixels that show the image pixels of rect at factor f (the
// mapping of imageCoordinate), at least one pixel each way.
QRect zoomedRect(const QRect& rect, double f);

#endif
