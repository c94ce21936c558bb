#ifndef TINTWISE_SAMPLE_SELECTIONMARKERS_H
#define TINTWISE_SAMPLE_SELECTIONMARKERS_H

#include <QList>
#include <QRect>

class QImage;

// Frames and numbers the sampled areas of the multiple selection on image:
// rectangles[i], in image pixels, is item i + 1. Frames and numbers stay
// inside the image, and are drawn by exclusive or so that they show on any
// colour.
void paintSelectionMarkers(QImage& image, const QList<QRect>& rectangles);

#endif
