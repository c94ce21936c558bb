#ifndef TINTWISE_SAMPLE_SCREENMAGNIFIER_H
#define TINTWISE_SAMPLE_SCREENMAGNIFIER_H

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QPainter;

// The screen picker's loupe: the pixels around the pointer enlarged, a grid
// between them, the pick square outlined and a caption under it.

// Pixels shown across and down; odd, so that one pixel is the centre.
constexpr int magnifierPixels = 15;
// The zoom steps of the loupe; the first is where it starts.
constexpr int magnifierZoomDefault = 8;
constexpr int magnifierZoomMinimum = 4;
constexpr int magnifierZoomMaximum = 24;
// The next or previous zoom step (+1 or -1), held to the range.
int nextMagnifierZoom(int zoom, int steps);

// The loupe's size at a zoom, caption included.
QSize magnifierSize(int zoom);
// Where the loupe goes beside the pointer: below and to the right of it,
// flipped to the other side near an edge of area, and always inside it.
QRect magnifierPlace(const QPoint& pointer, const QSize& size, const QRect& area);

// Paints the loupe into target (of magnifierSize(zoom)): the pixels of image
// around centre (image coordinates), each zoom x zoom, those off the image in
// dark grey; the pick square of pickSize pixels outlined; caption below.
void paintMagnifier(QPainter& painter, const QRect& target, const QImage& image, const QPoint& centre, int zoom,
                    int pickSize, const QString& caption);

#endif
