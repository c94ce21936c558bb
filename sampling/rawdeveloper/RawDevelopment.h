#ifndef TINTWISE_SAMPLING_RAWDEVELOPER_RAWDEVELOPMENT_H
#define TINTWISE_SAMPLING_RAWDEVELOPER_RAWDEVELOPMENT_H

#include <QByteArray>

// Develops a camera RAW file with LibRaw. Only tintwise-develop-raw (and the
// fuzz target that feeds LibRaw bytes) runs this: LibRaw can abort on a
// crafted file, and it must not take the program with it.
namespace rawdeveloper {

enum class DevelopResult { Developed, Broken, TooLarge };

struct DevelopedRaw
{
    int width = 0;
    int height = 0;
    int channels = 0; // 3, or 1 for a monochrome sensor
    // width * height * channels samples of 16 bits, in native order.
    QByteArray samples;
};

// The bytes an image of these sides takes as the program holds it (the
// 16-bit image and its 32-bit display copy).
qint64 heldBytes(qint64 width, qint64 height);

// Develops file, refusing one whose image (or sensor's samples) would take
// more than maxBytes as held.
DevelopResult developRaw(const QByteArray& file, qint64 maxBytes, DevelopedRaw* developed);

} // namespace rawdeveloper

#endif
