#ifndef TINTWISE_SAMPLING_CMYKIMAGEREADER_H
#define TINTWISE_SAMPLING_CMYKIMAGEREADER_H

#include "colour/ColourTypes.h"
#include "sampling/ImageOrientation.h"

#include <QByteArray>
#include <QImage>

// CMYK JPEG and TIFF files, decoded with libjpeg and libtiff into their four
// ink channels: Qt's readers turn CMYK into RGB by a formula of their own,
// and what a profile needs are the inks themselves.
//
// The image holds the inks (0 no ink) in its red, green, blue and alpha
// channels: Format_RGBA8888 for 8 bits a channel, Format_RGBA64 for 16. The
// inverted CMYK that Adobe's encoders write into JPEG files (marked by an
// APP14 "Adobe" segment, Adobe Technical Note 5116) is turned back into
// inks. The image is turned as its orientation (EXIF, TIFF tag 274) says.

// NoImageLibraries: the module that holds libjpeg and libtiff could not be
// loaded (see ImageLibraries.h).
enum class CmykReadResult { Read, NotCmyk, Broken, TooLarge, NoImageLibraries };

// Decodes a CMYK JPEG or TIFF whose pixels, held as described above plus an
// sRGB copy for the screen, take at most maxBytes; EXIF orientation
// (1 to 8, 0 for none) applies to a JPEG. Decoded in the image-library
// module, loaded on the first such file.
QImage readCmykImage(const QByteArray& file, qint64 maxBytes, int exifOrientation, CmykReadResult* result);

#endif
