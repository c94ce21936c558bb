#include "sampling/LibraryImageReaders.h"

#include <QRgba64>

#include <cstring>
#include <limits>

namespace {

bool isJxl(const QByteArray& head)
{
    static const QByteArray container("\0\0\0\x0cJXL \r\n\x87\n", 12);
    return head.startsWith("\xff\x0a") || head.startsWith(container);
}

bool isTiff(const QByteArray& head)
{
    return head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4));
}

// The RAW formats whose first bytes are their own.
bool hasRawSignature(const QByteArray& head)
{
    static const QByteArray signatures[] = {
        QByteArray("FUJIFILMCCD-RAW"),          // Fujifilm RAF
        QByteArray("IIRO"), QByteArray("IIRS"), // Olympus ORF
        QByteArray("MMOR"),                     // Olympus ORF, big-endian
        QByteArray("IIU\0", 4),                 // Panasonic RW2
        QByteArray("\0MRM", 4),                 // Minolta MRW
        QByteArray("FOVb"),                     // Sigma X3F
    };
    for (const QByteArray& signature : signatures) {
        if (head.startsWith(signature))
            return true;
    }
    // Canon CR2: a TIFF with "CR" and version 2 after its header; CRW: a
    // heap of "HEAPCCDR" at byte 6.
    return (isTiff(head) && head.mid(8, 3) == QByteArray("CR\x02", 3)) || head.mid(6, 8) == "HEAPCCDR";
}

} // namespace

const QStringList& cameraRawSuffixes()
{
    static const QStringList suffixes{
        QStringLiteral("dng"), QStringLiteral("cr2"), QStringLiteral("cr3"), QStringLiteral("crw"),
        QStringLiteral("nef"), QStringLiteral("nrw"), QStringLiteral("arw"), QStringLiteral("srf"),
        QStringLiteral("sr2"), QStringLiteral("raf"), QStringLiteral("orf"), QStringLiteral("rw2"),
        QStringLiteral("pef"), QStringLiteral("srw"), QStringLiteral("x3f"), QStringLiteral("3fr"),
        QStringLiteral("iiq"), QStringLiteral("erf"), QStringLiteral("kdc"), QStringLiteral("dcr"),
        QStringLiteral("mrw"), QStringLiteral("mos"), QStringLiteral("mef"), QStringLiteral("rwl"),
    };
    return suffixes;
}

LibraryFormat libraryFormatOf(const QByteArray& head, const QString& fileName)
{
    if (isJxl(head))
        return LibraryFormat::Jxl;
    if (hasRawSignature(head))
        return LibraryFormat::Raw;
    if (isTiff(head)) {
        const QString suffix = fileName.section(QLatin1Char('.'), -1).toLower();
        return fileName.contains(QLatin1Char('.')) && cameraRawSuffixes().contains(suffix) ? LibraryFormat::Raw
                                                                                           : LibraryFormat::None;
    }
    // ISO/IEC 14496-12 4.3: size, "ftyp", major brand.
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return LibraryFormat::None;
    const QByteArray brand = head.mid(8, 4);
    if (brand == "avif" || brand == "avis")
        return LibraryFormat::Avif;
    if (brand == "crx ")
        return LibraryFormat::Raw;
    static const char* const heifBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1"};
    for (const char* heif : heifBrands) {
        if (brand == heif)
            return LibraryFormat::Heif;
    }
    return LibraryFormat::None;
}

QImage readLibraryImage(const QByteArray& file, qint64 maxBytes, LibraryImageColour* colour,
                        LibraryReadResult* result, const QString& fileName)
{
    LibraryImageColour ignoredColour;
    LibraryReadResult ignoredResult;
    colour = colour ? colour : &ignoredColour;
    result = result ? result : &ignoredResult;
    *result = LibraryReadResult::Broken;
    switch (libraryFormatOf(file.left(32), fileName)) {
    case LibraryFormat::Heif:
        return libraryimages::readHeif(file, maxBytes, true, colour, result);
    case LibraryFormat::Avif:
        return libraryimages::readAvif(file, maxBytes, true, colour, result);
    case LibraryFormat::Jxl:
        return libraryimages::readJxl(file, maxBytes, true, colour, result);
    case LibraryFormat::Raw:
        return libraryimages::readRaw(file, maxBytes, true, colour, result);
    case LibraryFormat::None:
        break;
    }
    return QImage();
}

LibraryImageColour readLibraryImageColour(const QByteArray& file, const QString& fileName)
{
    LibraryImageColour colour;
    LibraryReadResult result;
    switch (libraryFormatOf(file.left(32), fileName)) {
    case LibraryFormat::Heif:
        libraryimages::readHeif(file, 0, false, &colour, &result);
        break;
    case LibraryFormat::Avif:
        libraryimages::readAvif(file, 0, false, &colour, &result);
        break;
    case LibraryFormat::Jxl:
        libraryimages::readJxl(file, 0, false, &colour, &result);
        break;
    case LibraryFormat::Raw:
        libraryimages::readRaw(file, 0, false, &colour, &result);
        break;
    case LibraryFormat::None:
        break;
    }
    return colour;
}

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
