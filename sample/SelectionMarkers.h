#ifndef TINTWISE_SAMPLE_SELECTIONMARKERS_H
#define TINTWISE_SAMPLE_SELECTIONMARKERS_H

#include <QList>
#include <QRect>

class QImage;

// Frames and numbers the sampled areas of the multiple selection on image:
// rectangles[i], in image pixels, is item i + 1. Each area gets a light frame
// just around it inside a dark one, and its number light with a dark edge, so
// that they show on any colour; frames and numbers stay inside the image.
void paintSelectionMarkers(QImage& image, const QList<QRect>& rectangles);

#endif
