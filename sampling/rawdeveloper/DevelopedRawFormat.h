#ifndef TINTWISE_SAMPLING_RAWDEVELOPER_DEVELOPEDRAWFORMAT_H
#define TINTWISE_SAMPLING_RAWDEVELOPER_DEVELOPEDRAWFORMAT_H

#include <QtGlobal>

#include <cstring>

// What tintwise-develop-raw writes to its standard output for a developed
// camera RAW file, and the program reads back:
//
//   offset  size  field
//   0       8     magic "TWRAWDEV"
//   8       4     version (1)
//   12      4     width in pixels
//   16      4     height in pixels
//   20      4     channels a pixel: 3 (R, G, B) or 1 (a monochrome sensor's grey)
//   24      4     bits a sample (16)
//   28      ...   width * height * channels samples of 2 bytes, row by row,
//                 the channels of a pixel interleaved
//
// Every number is in the machine's own byte order: the helper runs on the
// machine of the program that started it. Nothing follows the samples.
namespace developedraw {

constexpr char Magic[8] = {'T', 'W', 'R', 'A', 'W', 'D', 'E', 'V'};
constexpr quint32 Version = 1;
constexpr int HeaderBytes = 28;

// The exit status of the helper: 0 with a reply on standard output; else
// one line on standard error and one of these.
enum ExitStatus { Developed = 0, Failed = 1, Broken = 2, TooLarge = 3 };

struct Header
{
    quint32 width = 0;
    quint32 height = 0;
    quint32 channels = 0;
    quint32 bits = 0;

    // The bytes of samples that follow the header; 64-bit, where a lying
    // header's product cannot overflow.
    qint64 sampleBytes() const { return qint64(width) * qint64(height) * qint64(channels) * 2; }
};

inline void writeHeader(const Header& header, char* out)
{
    const quint32 fields[5] = {Version, header.width, header.height, header.channels, header.bits};
    std::memcpy(out, Magic, sizeof Magic);
    std::memcpy(out + sizeof Magic, fields, sizeof fields);
}

// The header at the start of bytes (at least HeaderBytes of them), if it is
// one this program reads: the magic, the version, sides of at least a pixel,
// 1 or 3 channels of 16 bits.
inline bool readHeader(const char* bytes, Header* header)
{
    if (std::memcmp(bytes, Magic, sizeof Magic) != 0)
        return false;
    quint32 fields[5];
    std::memcpy(fields, bytes + sizeof Magic, sizeof fields);
    header->width = fields[1];
    header->height = fields[2];
    header->channels = fields[3];
    header->bits = fields[4];
    return fields[0] == Version && header->width > 0 && header->height > 0 && header->width <= 0x7fffffff
           && header->height <= 0x7fffffff && (header->channels == 1 || header->channels == 3)
           && header->bits == 16;
}

} // namespace developedraw

#endif
