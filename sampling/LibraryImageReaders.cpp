#include "sampling/LibraryImageReaders.h"

#include "sampling/ImageLibraries.h"
#include "sampling/ImageLibraryTable.h"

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

// The reader of the image-library module, loaded on the first file.
QImage readThroughModule(LibraryImageReader ImageLibraryTable::*reader, const QByteArray& file, qint64 maxBytes,
                         bool withPixels, LibraryImageColour* colour, LibraryReadResult* result)
{
    const ImageLibraryTable* libraries = imageLibraries();
    if (!libraries) {
        *result = LibraryReadResult::NoImageLibraries;
        return QImage();
    }
    return (libraries->*reader)(file, maxBytes, withPixels, colour, result);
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

QImage readHeif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result)
{
    return readThroughModule(&ImageLibraryTable::readHeif, file, maxBytes, withPixels, colour, result);
}

QImage readAvif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result)
{
    return readThroughModule(&ImageLibraryTable::readAvif, file, maxBytes, withPixels, colour, result);
}

QImage readJxl(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result)
{
    return readThroughModule(&ImageLibraryTable::readJxl, file, maxBytes, withPixels, colour, result);
}

} // namespace libraryimages
