#ifndef TINTWISE_SAMPLING_IMAGESAMPLING_H
#define TINTWISE_SAMPLING_IMAGESAMPLING_H

#include "colour/ColourTypes.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QImage;

// The image area a click samples: the pickSize x pickSize square centred on
// the image pixel under widget point p at zoom factor f, clipped to the
// image. Empty when nothing of it lies on the image.
QRect clickPickArea(const QPoint& p, double f, int pickSize, const QSize& imageSize);

// The image area a rubber band samples: the normalised widget rectangle band
// mapped to image pixels at factor f and clipped to the image. Empty when the
// band has no extent in image pixels or lies outside the image.
QRect rubberBandPickArea(const QRect& band, double f, const QSize& imageSize);

// The average of the pixels of area (which lies inside image), each taken as
// its 8-bit channel value / 255, read as they are needed rather than listed.
// Transparent pixels count with their colour; alpha is ignored. A large
// area is summed in bands of rows on the global thread pool, with the same
// result whatever the number of threads (and within 1e-12 of the list's
// average). In L*a*b*, *meanLab (when given) is set to the mean L*a*b*
// itself, which the average is taken back to RGB from.
RgbColour averageImageArea(const QImage& image, const QRect& area, ColourAveragingMode mode,
                           LabColour* meanLab = nullptr);

#endif
