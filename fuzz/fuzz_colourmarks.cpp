// Feeds arbitrary bytes to the metadata reader (PNG chunks, JPEG segments,
// a TIFF's first directory, EXIF) and to the colour space it names.
#include "sampling/ColourMarks.h"
#include "sampling/MarkedColourSpace.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const ColourMarks marks = readColourMarks(buffer);
    markedColourSpace(marks, QStringLiteral("_fuzz.jpg"));
    ColourMarks exif;
    readExifColourFields(bytes, exif);
    return 0;
}
