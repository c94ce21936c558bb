#include "sampling/ColourMarks.h"

#include <QIODevice>
#include <QtEndian>

namespace {

// The largest metadata block read: a JPEG segment cannot exceed 64 KiB, and
// a PNG eXIf chunk of more than a megabyte is taken as none.
constexpr quint32 MaximumMetadataBytes = 1024 * 1024;

// Reads the directories of a TIFF structure held in memory (EXIF), every
// offset checked against its size.
class TiffBlock
{
public:
    explicit TiffBlock(const QByteArray& bytes) : m_bytes(bytes)
    {
        m_valid = bytes.size() >= 8 && (bytes.startsWith("II") || bytes.startsWith("MM"));
        m_little = bytes.startsWith("II");
        m_valid = m_valid && u16(2) == 42;
    }

    bool valid() const { return m_valid; }
    quint32 firstDirectory() const { return u32(4); }

    // Calls entry(tag, type, count, valueOffset) for each entry of the
    // directory at offset, where valueOffset is where the value field lies.
    template <typename F>
    void forEachEntry(quint32 offset, F entry) const
    {
        if (!fits(offset, 2))
            return;
        const int count = u16(offset);
        for (int i = 0; i < count; ++i) {
            const quint32 at = offset + 2 + 12 * quint32(i);
            if (!fits(at, 12))
                return;
            entry(u16(at), u16(at + 2), u32(at + 4), at + 8);
        }
    }

    bool fits(quint32 offset, quint32 size) const
    {
        return offset <= quint32(m_bytes.size()) && size <= quint32(m_bytes.size()) - offset;
    }
    quint16 u16(quint32 at) const
    {
        if (!fits(at, 2))
            return 0;
        const uchar* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + at;
        return m_little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
    }
    quint32 u32(quint32 at) const
    {
        if (!fits(at, 4))
            return 0;
        const uchar* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + at;
        return m_little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    }
    // A SHORT or LONG value held in the entry itself.
    quint32 number(int type, quint32 valueOffset) const { return type == 3 ? u16(valueOffset) : u32(valueOffset); }
    QByteArray bytes(quint32 at, quint32 size) const { return fits(at, size) ? m_bytes.mid(int(at), int(size)) : QByteArray(); }

private:
    const QByteArray& m_bytes;
    bool m_valid = false;
    bool m_little = false;
};

bool readExactly(QIODevice& device, char* data, qint64 size)
{
    return device.read(data, size) == size;
}

void readPngMarks(QIODevice& device, ColourMarks& marks)
{
    // At most this many chunks before the image data: real files have a few dozen.
    for (int chunk = 0; chunk < 10000; ++chunk) {
        uchar header[8];
        if (!readExactly(device, reinterpret_cast<char*>(header), 8))
            return;
        const quint32 length = qFromBigEndian<quint32>(header);
        const QByteArray type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IDAT" || type == "IEND" || length > quint32(0x7fffffff))
            return;
        const bool wanted = type == "IHDR" || type == "gAMA" || type == "cHRM" || type == "sRGB" || type == "cICP"
                            || type == "eXIf";
        if (type == "iCCP")
            marks.iccChunk = true;
        if (!wanted || length > MaximumMetadataBytes) {
            if (!device.seek(device.pos() + qint64(length) + 4))
                return;
            continue;
        }
        const QByteArray data = device.read(length);
        if (quint32(data.size()) != length || !device.seek(device.pos() + 4))
            return;
        const uchar* p = reinterpret_cast<const uchar*>(data.constData());
        if (type == "IHDR" && length >= 13) {
            // Colour types 0 and 4: grey, without and with alpha.
            marks.model = p[9] == 0 || p[9] == 4 ? ColourModel::Grey : ColourModel::Rgb;
        } else if (type == "gAMA" && length == 4) {
            marks.fileGamma = qFromBigEndian<quint32>(p) / 100000.0;
        } else if (type == "cHRM" && length == 32) {
            marks.hasChromaticities = true;
            for (int i = 0; i < 8; ++i)
                marks.chromaticities[i] = qFromBigEndian<quint32>(p + 4 * i) / 100000.0;
        } else if (type == "sRGB" && length == 1) {
            marks.srgbChunk = true;
        } else if (type == "cICP" && length == 4) {
            marks.hasCicp = true;
            for (int i = 0; i < 4; ++i)
                marks.cicp[i] = p[i];
        } else if (type == "eXIf") {
            readExifColourFields(data, marks);
        }
    }
}

void readJpegMarks(QIODevice& device, ColourMarks& marks)
{
    while (true) {
        uchar marker[2];
        if (!readExactly(device, reinterpret_cast<char*>(marker), 2) || marker[0] != 0xff)
            return;
        if (marker[1] == 0xff) {
            device.seek(device.pos() - 1);
            continue;
        }
        if (marker[1] == 0xda || marker[1] == 0xd9)
            return;
        if (marker[1] == 0x01 || (marker[1] >= 0xd0 && marker[1] <= 0xd7))
            continue;
        uchar lengthBytes[2];
        if (!readExactly(device, reinterpret_cast<char*>(lengthBytes), 2))
            return;
        const int length = qFromBigEndian<quint16>(lengthBytes);
        if (length < 2)
            return;
        // A start of frame (SOF0 to SOF15 but DHT, JPG and DAC) gives the
        // number of components after precision, height and width.
        const bool frame = marker[1] >= 0xc0 && marker[1] <= 0xcf && marker[1] != 0xc4 && marker[1] != 0xc8
                           && marker[1] != 0xcc;
        if (frame) {
            const QByteArray header = device.read(qMin(length - 2, 6));
            if (header.size() == 6) {
                const int components = uchar(header.at(5));
                marks.model = components == 4 ? ColourModel::Cmyk
                              : components == 1 ? ColourModel::Grey
                                                : ColourModel::Rgb;
            }
            if (!device.seek(device.pos() + length - 2 - header.size()))
                return;
            continue;
        }
        if (marker[1] != 0xe1) {
            if (!device.seek(device.pos() + length - 2))
                return;
            continue;
        }
        const QByteArray data = device.read(length - 2);
        if (data.size() != length - 2)
            return;
        static const QByteArray signature("Exif\0\0", 6);
        // The first EXIF block counts; an XMP APP1 is passed over.
        if (data.startsWith(signature) && marks.exifColourSpace == 0 && marks.orientation == 0)
            readExifColourFields(data.mid(6), marks);
    }
}

// TIFF: the first directory's photometric interpretation (262), samples per
// pixel (277) and ink set (332), each a SHORT held in its entry; and from its
// EXIF directory (34665), as in a JPEG's EXIF, ColorSpace and the
// interoperability index (an Exif/TIFF file of a camera, DCF's extended
// image file).
void readTiffMarks(QIODevice& device, ColourMarks& marks)
{
    uchar header[8];
    if (!readExactly(device, reinterpret_cast<char*>(header), 8))
        return;
    const bool little = header[0] == 'I';
    auto u16 = [little](const uchar* p) { return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p); };
    auto u32 = [little](const uchar* p) { return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p); };
    // Calls entry(tag, type, count, the 12 bytes) for each entry of the
    // directory at offset, read from the device.
    auto forEachEntry = [&](quint32 offset, const auto& entry) {
        uchar countBytes[2];
        if (!device.seek(offset) || !readExactly(device, reinterpret_cast<char*>(countBytes), 2))
            return;
        const int entries = u16(countBytes);
        for (int i = 0; i < entries; ++i) {
            uchar bytes[12];
            if (!readExactly(device, reinterpret_cast<char*>(bytes), 12))
                return;
            entry(int(u16(bytes)), int(u16(bytes + 2)), u32(bytes + 4), bytes);
        }
    };
    int photometric = 2, samples = 1, inkSet = 1;
    quint32 exifDirectory = 0;
    forEachEntry(u32(header + 4), [&](int tag, int type, quint32, const uchar* entry) {
        if (tag == 0x8769 && (type == 4 || type == 13))
            exifDirectory = u32(entry + 8);
        if (type != 3)
            return;
        const int value = u16(entry + 8);
        if (tag == 262)
            photometric = value;
        else if (tag == 277)
            samples = value;
        else if (tag == 332)
            inkSet = value;
    });
    if (photometric == 5 && samples >= 4 && inkSet == 1)
        marks.model = ColourModel::Cmyk;
    else if (photometric == 0 || photometric == 1)
        marks.model = ColourModel::Grey;

    quint32 interopDirectory = 0;
    if (exifDirectory != 0) {
        forEachEntry(exifDirectory, [&](int tag, int type, quint32, const uchar* entry) {
            if (tag == 0xa001 && type == 3)
                marks.exifColourSpace = u16(entry + 8);
            else if (tag == 0xa005 && (type == 4 || type == 13))
                interopDirectory = u32(entry + 8);
        });
    }
    // The interoperability directory is not the one that points to it.
    if (interopDirectory != 0 && interopDirectory != exifDirectory) {
        forEachEntry(interopDirectory, [&](int tag, int type, quint32 count, const uchar* entry) {
            // "R03\0": four ASCII bytes, held in the entry itself.
            if (tag == 0x0001 && type == 2 && count >= 3 && count <= 4)
                marks.interoperabilityIndex = QByteArray(reinterpret_cast<const char*>(entry + 8), 3);
        });
    }
}

} // namespace

void readExifColourFields(const QByteArray& exif, ColourMarks& marks)
{
    const TiffBlock block(exif);
    if (!block.valid())
        return;
    quint32 exifDirectory = 0;
    block.forEachEntry(block.firstDirectory(), [&](int tag, int type, quint32, quint32 value) {
        if (tag == 0x0112 && type == 3)
            marks.orientation = int(block.u16(value));
        else if (tag == 0x8769 && (type == 4 || type == 13))
            exifDirectory = block.u32(value);
    });
    if (marks.orientation < 1 || marks.orientation > 8)
        marks.orientation = 0;
    if (exifDirectory == 0)
        return;
    quint32 interopDirectory = 0;
    block.forEachEntry(exifDirectory, [&](int tag, int type, quint32, quint32 value) {
        if (tag == 0xa001 && type == 3)
            marks.exifColourSpace = int(block.u16(value));
        else if (tag == 0xa005 && (type == 4 || type == 13))
            interopDirectory = block.u32(value);
    });
    // The interoperability directory is not the one that points to it.
    if (interopDirectory == 0 || interopDirectory == exifDirectory)
        return;
    block.forEachEntry(interopDirectory, [&](int tag, int type, quint32 count, quint32 value) {
        // "R03\0": four ASCII bytes, held in the entry itself.
        if (tag == 0x0001 && type == 2 && count >= 3 && count <= 4)
            marks.interoperabilityIndex = block.bytes(value, 3);
    });
}

ColourMarks readColourMarks(QIODevice& device)
{
    ColourMarks marks;
    const QByteArray magic = device.peek(8);
    if (magic.startsWith("\x89PNG\r\n\x1a\n")) {
        device.read(8);
        readPngMarks(device, marks);
    } else if (magic.startsWith("\xff\xd8")) {
        device.read(2);
        readJpegMarks(device, marks);
    } else if (magic.startsWith("II*\0") || magic.startsWith(QByteArray("MM\0*", 4))) {
        readTiffMarks(device, marks);
    }
    return marks;
}
