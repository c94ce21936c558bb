#include "sampling/LibraryImageSamples.h"

#include <QRgba64>

#include <limits>

namespace libraryimages {

qint64 heldBytes(qint64 width, qint64 height, bool deep)
{
    // A header may declare sides of a billion pixels: the product is taken
    // in floating point, where it cannot overflow.
    const double bytes = double(width) * double(height) * ((deep ? 8 : 4) + 4);
    return bytes >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(bytes);
}

QImage imageFromSamples(const uchar* data, qint64 stride, int width, int height, bool alpha, bool deep,
                        int significantBits)
{
    const QImage::Format format = deep ? (alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                       : (alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage image(width, height, format);
    if (image.isNull() || !data)
        return QImage();
    const int channels = alpha ? 4 : 3;
    const quint32 top = (1u << significantBits) - 1u;
    for (int y = 0; y < height; ++y) {
        const uchar* row = data + y * stride;
        if (deep) {
            const auto* in = reinterpret_cast<const quint16*>(row);
            auto* out = reinterpret_cast<QRgba64*>(image.scanLine(y));
            auto scale = [top](quint16 v) { return quint16((quint32(qMin<quint32>(v, top)) * 65535u + top / 2) / top); };
            for (int x = 0; x < width; ++x) {
                const quint16* p = in + channels * x;
                out[x] = QRgba64::fromRgba64(scale(p[0]), scale(p[1]), scale(p[2]), alpha ? scale(p[3]) : 65535);
            }
        } else {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const uchar* p = row + channels * x;
                out[x] = qRgba(p[0], p[1], p[2], alpha ? p[3] : 255);
            }
        }
    }
    return image;
}

} // namespace libraryimages
