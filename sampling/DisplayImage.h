#ifndef TINTWISE_SAMPLING_DISPLAYIMAGE_H
#define TINTWISE_SAMPLING_DISPLAYIMAGE_H

#include <QImage>
#include <QSize>

// The checkerboard that shows through transparent pixels: 10 x 10 squares of
// grey 220 and 180, the top-left one light, in 32-bit RGB.
QImage checkerboardImage(const QSize& size);

// The image as it is displayed, in 32-bit RGB: the image drawn over the
// checkerboard. An opaque 32-bit RGB image would look the same, so it is
// shared rather than copied.
QImage displayImageFor(const QImage& loaded);

#endif
