#include "sampling/ImageOrientation.h"

#include <cstring>

namespace {

// The image turned a quarter clockwise, pixel by pixel.
QImage rotatedClockwise(const QImage& image)
{
    QImage turned(image.height(), image.width(), image.format());
    if (turned.isNull())
        return turned;
    const int bytes = image.depth() / 8;
    const int height = image.height();
    for (int y = 0; y < height; ++y) {
        const uchar* from = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            std::memcpy(turned.scanLine(x) + (height - 1 - y) * bytes, from + x * bytes, size_t(bytes));
    }
    return turned;
}

} // namespace

QImage orientedImage(const QImage& image, int orientation)
{
    // EXIF 2.32 table of Orientation: 2 mirrored, 3 turned half, 4 flipped,
    // 5 transposed (flipped, then turned a quarter clockwise), 6 turned a
    // quarter clockwise, 7 mirrored and turned, 8 turned a quarter
    // anticlockwise.
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return rotatedClockwise(image.mirrored(false, true));
    case 6:
        return rotatedClockwise(image);
    case 7:
        return rotatedClockwise(image.mirrored(true, false));
    case 8:
        return rotatedClockwise(image.mirrored(true, true));
    default:
        return image;
    }
}

