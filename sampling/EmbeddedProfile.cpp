#include "sampling/EmbeddedProfile.h"

#include "sampling/WebpProfile.h"
#include "tables/RegularFile.h"

#include <QFile>
#include <QMap>
#include <QtEndian>

#include <zlib.h>

namespace {

// The largest WebP file whose profile is read (WebP images are at most
// 16,383 pixels a side, so real files stay far below).
constexpr qint64 MaximumWebpFileBytes = 256LL * 1024 * 1024;

// Inflates a zlib stream, refusing anything that grows past the limit.
QByteArray inflateBounded(const QByteArray& compressed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QByteArray();
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    char buffer[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        out.append(buffer, int(sizeof buffer - stream.avail_out));
        if (out.size() > MaximumEmbeddedProfileBytes) {
            status = Z_MEM_ERROR;
            break;
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break;
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

bool readExactly(QIODevice& device, char* data, qint64 size)
{
    return device.read(data, size) == size;
}

// PNG: chunks of length, type, data and CRC; iCCP comes before the first IDAT.
QByteArray readPngProfile(QIODevice& device)
{
    while (true) {
        uchar header[8];
        if (!readExactly(device, reinterpret_cast<char*>(header), 8))
            return QByteArray();
        const quint32 length = qFromBigEndian<quint32>(header);
        const QByteArray type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IDAT" || type == "IEND" || length > quint32(0x7fffffff))
            return QByteArray();
        if (type != "iCCP") {
            if (!device.seek(device.pos() + qint64(length) + 4))
                return QByteArray();
            continue;
        }
        if (length > quint32(MaximumEmbeddedProfileBytes))
            return QByteArray();
        const QByteArray data = device.read(length);
        if (data.size() != int(length))
            return QByteArray();
        // A name of 1 to 79 bytes, its NUL, compression method 0, then zlib.
        const int nul = data.indexOf('\0');
        if (nul < 1 || nul > 79 || nul + 2 > data.size() || data.at(nul + 1) != 0)
            return QByteArray();
        return inflateBounded(data.mid(nul + 2));
    }
}

// JPEG: segments of marker and big-endian length; the profile is cut into
// APP2 segments "ICC_PROFILE\0", sequence number, count, then the bytes.
QByteArray readJpegProfile(QIODevice& device)
{
    QMap<int, QByteArray> parts;
    int expected = 0;
    qint64 total = 0;
    while (true) {
        uchar marker[2];
        if (!readExactly(device, reinterpret_cast<char*>(marker), 2) || marker[0] != 0xff)
            break;
        // Fill bytes before a marker.
        if (marker[1] == 0xff) {
            device.seek(device.pos() - 1);
            continue;
        }
        // Start of scan or end of image: no metadata follows.
        if (marker[1] == 0xda || marker[1] == 0xd9)
            break;
        // Markers without a length.
        if (marker[1] == 0x01 || (marker[1] >= 0xd0 && marker[1] <= 0xd7))
            continue;
        uchar lengthBytes[2];
        if (!readExactly(device, reinterpret_cast<char*>(lengthBytes), 2))
            break;
        const int length = qFromBigEndian<quint16>(lengthBytes);
        if (length < 2)
            break;
        if (marker[1] != 0xe2) {
            if (!device.seek(device.pos() + length - 2))
                break;
            continue;
        }
        const QByteArray data = device.read(length - 2);
        if (data.size() != length - 2)
            break;
        static const QByteArray signature("ICC_PROFILE\0", 12);
        if (!data.startsWith(signature) || data.size() < 14)
            continue;
        const int sequence = uchar(data.at(12));
        const int count = uchar(data.at(13));
        if (sequence < 1 || count < 1 || sequence > count || (expected && count != expected))
            return QByteArray();
        expected = count;
        total += data.size() - 14;
        if (total > MaximumEmbeddedProfileBytes)
            return QByteArray();
        parts.insert(sequence, data.mid(14));
    }
    if (expected == 0 || parts.size() != expected)
        return QByteArray();
    QByteArray profile;
    for (const QByteArray& part : qAsConst(parts))
        profile.append(part);
    return profile;
}

// TIFF: a header naming the byte order and the first directory; tag 34675
// (type UNDEFINED or BYTE) holds the profile.
QByteArray readTiffProfile(QIODevice& device)
{
    uchar header[8];
    if (!device.seek(0) || !readExactly(device, reinterpret_cast<char*>(header), 8))
        return QByteArray();
    const bool little = header[0] == 'I';
    auto u16 = [little](const uchar* p) { return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p); };
    auto u32 = [little](const uchar* p) { return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p); };
    if (u16(header + 2) != 42)
        return QByteArray();
    const quint32 directory = u32(header + 4);
    uchar countBytes[2];
    if (!device.seek(directory) || !readExactly(device, reinterpret_cast<char*>(countBytes), 2))
        return QByteArray();
    const int entries = u16(countBytes);
    for (int i = 0; i < entries; ++i) {
        uchar entry[12];
        if (!readExactly(device, reinterpret_cast<char*>(entry), 12))
            return QByteArray();
        if (u16(entry) != 34675)
            continue;
        const int type = u16(entry + 2);
        const quint32 count = u32(entry + 4);
        if ((type != 7 && type != 1) || count < 128 || count > quint32(MaximumEmbeddedProfileBytes))
            return QByteArray();
        if (!device.seek(u32(entry + 8)))
            return QByteArray();
        const QByteArray profile = device.read(count);
        return profile.size() == int(count) ? profile : QByteArray();
    }
    return QByteArray();
}

} // namespace

QByteArray readEmbeddedProfile(QIODevice& device)
{
    const QByteArray magic = device.peek(8);
    if (magic.startsWith("\x89PNG\r\n\x1a\n")) {
        device.read(8);
        return readPngProfile(device);
    }
    if (magic.startsWith("\xff\xd8")) {
        device.read(2);
        return readJpegProfile(device);
    }
    if (magic.startsWith("II*\0") || magic.startsWith(QByteArray("MM\0*", 4)))
        return readTiffProfile(device);
    // RIFF, size, "WEBP": libwebp's demuxer reads the whole file.
    if (magic.startsWith("RIFF") && device.peek(12).endsWith("WEBP")) {
        if (device.size() > MaximumWebpFileBytes)
            return QByteArray();
        return readWebpProfile(device.readAll());
    }
    return QByteArray();
}

QByteArray readEmbeddedProfile(const QString& path)
{
    // Only regular files: a pipe would block the reader.
    if (!isRegularFile(path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return readEmbeddedProfile(file);
}
