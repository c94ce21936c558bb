#ifndef TINTWISE_SAMPLING_SELECTIONMARKERS_H
#define TINTWISE_SAMPLING_SELECTIONMARKERS_H

#include <QList>
#include <QRect>
#include <QSize>

class QImage;
class QPainter;

// Frames and numbers the sampled areas of the multiple selection, drawn with
// painter over an area of the given size: rectangles[i], in the area's
// pixels, is item i + 1. Each area gets a light frame just around it inside
// a dark one, and its number light with a dark edge, so that they show on any
// colour; frames and numbers stay inside the area.
void paintSelectionMarkers(QPainter& painter, const QSize& area, const QList<QRect>& rectangles);
// The same on image, rectangles in its own pixels.
void paintSelectionMarkers(QImage& image, const QList<QRect>& rectangles);

// The widget pixels that show the image pixels of rect at factor f (the
// mapping of imageCoordinate), at least one pixel each way.
QRect zoomedRect(const QRect& rect, double f);

#endif
