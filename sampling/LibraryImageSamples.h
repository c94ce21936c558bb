#ifndef TINTWISE_SAMPLING_LIBRARYIMAGESAMPLES_H
#define TINTWISE_SAMPLING_LIBRARYIMAGESAMPLES_H

#include <QImage>
#include <QtGlobal>

// What the readers of the image libraries and of camera RAW files share:
// the bound on an image's bytes and the image made from decoded samples.
// Pure functions without state, linked both into the program and into the
// module that holds the image libraries (see imagelibraries/).
namespace libraryimages {

// The bytes an image of this size takes as the program holds it.
qint64 heldBytes(qint64 width, qint64 height, bool deep);

// An image from interleaved samples: 3 or 4 a pixel (alpha), 8 bits, or 16
// in native order holding significantBits (10, 12, 16), scaled to 16.
QImage imageFromSamples(const uchar* data, qint64 stride, int width, int height, bool alpha, bool deep,
                        int significantBits);

} // namespace libraryimages

#endif
