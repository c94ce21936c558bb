#ifndef TINTWISE_SAMPLING_ZOOMEDIMAGEPAINTER_H
#define TINTWISE_SAMPLING_ZOOMEDIMAGEPAINTER_H

#include <QImage>
#include <QRect>

class DisplayImage;
class QPainter;

// Paints the part of image that falls in the widget rectangle exposed when
// the image is shown at factor f with its top-left at widget (0, 0). Only the
// exposed part is scaled, so a large photo at a large factor costs no more
// than the viewport. At f >= 1 every widget pixel c shows image pixel
// imageCoordinate(c, f) unsmoothed, the pixel a click there samples; below
// actual size the image is smoothed.
void paintZoomedImage(QPainter& painter, const QImage& image, double f, const QRect& exposed);

// The same part as an image of exposed's size (for tests and screenshots).
QImage renderZoomedImage(const QImage& image, double f, const QRect& exposed);

// The image pixels that painting exposed at factor f reads from an image of
// imageSize, with a pixel to spare on each side (the smoothing below actual
// size reads the neighbours of the pixels under the exposed rectangle).
QRect zoomedSourceArea(const QSize& imageSize, double f, const QRect& exposed);

// The same from a display image: only the tiles under the exposed part are
// made, and the pixels painted are those the whole display image gives.
void paintZoomedImage(QPainter& painter, const DisplayImage& image, double f, const QRect& exposed);
QImage renderZoomedImage(const DisplayImage& image, double f, const QRect& exposed);

#endif
