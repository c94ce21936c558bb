#include "sampling/ImageFileReader.h"

#include "sampling/CmykImageReader.h"
#include "sampling/ColourMarks.h"
#include "sampling/LibraryImageReaders.h"
#include "tables/RegularFile.h"

#include <QFile>
#include <QImageReader>

namespace {

// Bytes of height rows of width pixels of depth bits, each row padded to
// 32 bits as QImage pads it.
qint64 pixelBytes(const QSize& size, int depth)
{
    const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    return bytesPerLine * size.height();
}

QImage failed(ImageReadResult reason, ImageReadResult* result)
{
    if (result)
        *result = reason;
    return QImage();
}

// A CMYK JPEG or TIFF, read into its inks: Qt would give RGB by a formula
// of its own. The file is held in memory while it decodes, so it counts
// against the bound too.
QImage readCmykFile(QFile& file, int orientation, ImageReadResult* result)
{
    if (file.size() > MaximumImageBytes)
        return failed(ImageReadResult::TooLarge, result);
    const QByteArray bytes = file.readAll();
    CmykReadResult read = CmykReadResult::Broken;
    const QImage image = readCmykImage(bytes, MaximumImageBytes - bytes.size(), orientation, &read);
    switch (read) {
    case CmykReadResult::Read:
        break;
    case CmykReadResult::TooLarge:
        return failed(ImageReadResult::TooLarge, result);
    case CmykReadResult::NotCmyk:
    case CmykReadResult::Broken:
        return failed(ImageReadResult::NotAnImage, result);
    case CmykReadResult::NoImageLibraries:
        return failed(ImageReadResult::NoImageLibraries, result);
    }
    if (result)
        *result = ImageReadResult::Read;
    return image;
}

// HEIF, AVIF, JPEG XL or camera RAW, through their libraries; the file is
// held in memory while it decodes (a RAW file in the helper's).
QImage readLibraryFile(QFile& file, ImageReadResult* result)
{
    if (file.size() > MaximumImageBytes)
        return failed(ImageReadResult::TooLarge, result);
    LibraryReadResult read = LibraryReadResult::Broken;
    QImage image;
    if (libraryFormatOf(file.peek(32), file.fileName()) == LibraryFormat::Raw) {
        // Developed in a process of its own, which reads the file itself.
        image = readCameraRawFile(file.fileName(), MaximumImageBytes, &read);
    } else {
        const QByteArray bytes = file.readAll();
        image = readLibraryImage(bytes, MaximumImageBytes - bytes.size(), nullptr, &read, file.fileName());
    }
    switch (read) {
    case LibraryReadResult::Read:
        break;
    case LibraryReadResult::TooLarge:
        return failed(ImageReadResult::TooLarge, result);
    case LibraryReadResult::Broken:
        return failed(ImageReadResult::NotAnImage, result);
    case LibraryReadResult::NoRawDeveloper:
        return failed(ImageReadResult::NoRawDeveloper, result);
    case LibraryReadResult::NoImageLibraries:
        return failed(ImageReadResult::NoImageLibraries, result);
    }
    if (result)
        *result = ImageReadResult::Read;
    return image;
}

} // namespace

qint64 heldImageBytes(const QSize& size, QImage::Format format)
{
    if (!size.isValid())
        return -1;
    if (format == QImage::Format_Invalid)
        format = QImage::Format_ARGB32;
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    // Indexed images are sampled and shown as 32-bit colour.
    const int sampledDepth = format == QImage::Format_Indexed8 || format == QImage::Format_Mono
                                     || format == QImage::Format_MonoLSB
                                 ? 32
                                 : depth;
    const qint64 display = format == QImage::Format_RGB32 ? 0 : pixelBytes(size, 32);
    return pixelBytes(size, sampledDepth) + display;
}

QImage readImageFile(const QString& path, ImageReadResult* result)
{
    // Checked before the reader opens it: opening a FIFO waits for a writer.
    if (!isRegularFile(path))
        return failed(ImageReadResult::NotAFile, result);

    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return failed(ImageReadResult::NotAFile, result);
        if (libraryFormatOf(file.peek(32), path) != LibraryFormat::None)
            return readLibraryFile(file, result);
        const ColourMarks marks = readColourMarks(file);
        if (marks.model == ColourModel::Cmyk) {
            file.seek(0);
            return readCmykFile(file, marks.orientation, result);
        }
    }

    QImageReader reader(path);
    reader.setAutoTransform(true);
    // What the header declares is checked before anything is decoded: a
    // small file can declare an image of gigabytes.
    const QSize declared = reader.size();
    if (declared.isValid() && heldImageBytes(declared, reader.imageFormat()) > MaximumImageBytes)
        return failed(ImageReadResult::TooLarge, result);
    QImage image;
    if (!reader.read(&image))
        return failed(ImageReadResult::NotAnImage, result);
    // A reader that could not tell the size or format beforehand is checked
    // afterwards.
    if (heldImageBytes(image.size(), image.format()) > MaximumImageBytes)
        return failed(ImageReadResult::TooLarge, result);
    if (result)
        *result = ImageReadResult::Read;
    return image;
}
