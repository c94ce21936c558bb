#ifndef TINTWISE_SAMPLING_IMAGEORIENTATION_H
#define TINTWISE_SAMPLING_IMAGEORIENTATION_H

#include <QImage>

// The image turned as an EXIF orientation (1 to 8) says, pixel by pixel, so
// that no channel is taken as alpha on the way (a CMYK image holds K there).
// Without state: linked both into the program and into the image-library
// module.
QImage orientedImage(const QImage& image, int orientation);

#endif
