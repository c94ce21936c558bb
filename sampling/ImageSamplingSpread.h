#ifndef TINTWISE_SAMPLING_IMAGESAMPLINGSPREAD_H
#define TINTWISE_SAMPLING_IMAGESAMPLINGSPREAD_H

#include "colour/ColourSpread.h"
#include "sampling/PickedColour.h"

#include <QRect>

class QImage;

// How far the pixels of area lie from mean (their average): the CIEDE2000
// difference of each pixel's L*a*b*, read as the averaging reads it (through
// the reading's profile, at 16 bits, as inks, or as sRGB). A large area is
// measured in bands of rows on every core, merged in band order; the counts
// are whole numbers, so the result is the same on any number of threads.
ColourSpread spreadOfImageArea(const QImage& image, const QRect& area, const LabColour& mean,
                               const PixelReading& reading);

#endif
