// CMYK JPEG and TIFF files into their inks, through libjpeg and libtiff.
#include "sampling/imagelibraries/Decoders.h"

#include <QRgba64>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

#include <jpeglib.h>
#include <tiffio.h>

namespace {

bool isJpeg(const QByteArray& file)
{
    return file.startsWith("\xff\xd8\xff");
}

bool isTiff(const QByteArray& file)
{
    return file.startsWith("II*\0") || file.startsWith(QByteArray("MM\0*", 4));
}

// The bytes the inks and the screen's 32-bit copy take.
qint64 heldBytes(qint64 width, qint64 height, int bitsPerInk)
{
    // Taken in floating point: a TIFF may declare sides of two billion pixels.
    const double bytes = double(width) * double(height) * (4 * bitsPerInk / 8 + 4);
    return bytes >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(bytes);
}

// libjpeg reports a fatal error by calling error_exit, which must not
// return: it jumps back to the decoding function, which gives up.
struct JpegErrors
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpegFailed(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

// A JPEG decoder over bytes in memory, with errors turned into a jump.
struct JpegReader
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    bool created = false;
    ~JpegReader()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

// Only the header: how many components and whether Adobe's marker is there.
// Everything libjpeg touches lives in reader, which outlives the jump.
bool readJpegHeader(JpegReader& reader, const QByteArray& file)
{
    reader.info.err = jpeg_std_error(&reader.errors.manager);
    reader.errors.manager.error_exit = jpegFailed;
    reader.errors.manager.emit_message = jpegQuiet;
    reader.errors.manager.output_message = jpegNoOutput;
    if (setjmp(reader.errors.jump))
        return false;
    jpeg_create_decompress(&reader.info);
    reader.created = true;
    jpeg_mem_src(&reader.info, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    return jpeg_read_header(&reader.info, TRUE) == JPEG_HEADER_OK;
}

QImage readCmykJpeg(const QByteArray& file, qint64 maxBytes, CmykReadResult* result)
{
    JpegReader reader;
    if (!readJpegHeader(reader, file)) {
        *result = CmykReadResult::Broken;
        return QImage();
    }
    if (reader.info.num_components != 4) {
        *result = CmykReadResult::NotCmyk;
        return QImage();
    }
    if (heldBytes(reader.info.image_width, reader.info.image_height, 8) > maxBytes) {
        *result = CmykReadResult::TooLarge;
        return QImage();
    }
    QImage image(int(reader.info.image_width), int(reader.info.image_height), QImage::Format_RGBA8888);
    if (image.isNull()) {
        *result = CmykReadResult::TooLarge;
        return QImage();
    }
    *result = CmykReadResult::Broken;
    if (setjmp(reader.errors.jump))
        return QImage();
    // A YCCK file is turned into CMYK by libjpeg itself.
    reader.info.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&reader.info);
    if (reader.info.output_components != 4 || int(reader.info.output_width) != image.width()
        || int(reader.info.output_height) != image.height())
        return QImage();
    while (reader.info.output_scanline < reader.info.output_height) {
        JSAMPROW row = image.scanLine(int(reader.info.output_scanline));
        if (jpeg_read_scanlines(&reader.info, &row, 1) != 1)
            return QImage();
    }
    // Adobe's encoders store 255 - ink (Technical Note 5116, the APP14
    // transform flag notwithstanding); the inks are what is held.
    if (reader.info.saw_Adobe_marker)
        image.invertPixels(QImage::InvertRgba);
    jpeg_finish_decompress(&reader.info);
    *result = CmykReadResult::Read;
    return image;
}

// libtiff over bytes in memory.
struct MemoryFile
{
    const QByteArray* bytes;
    toff_t position = 0;
};

tmsize_t tiffRead(thandle_t handle, void* buffer, tmsize_t size)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const toff_t total = toff_t(file->bytes->size());
    if (size < 0 || file->position >= total)
        return 0;
    const tmsize_t count = tmsize_t(qMin<toff_t>(toff_t(size), total - file->position));
    std::memcpy(buffer, file->bytes->constData() + file->position, size_t(count));
    file->position += toff_t(count);
    return count;
}

tmsize_t tiffWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence)
{
    auto* file = static_cast<MemoryFile*>(handle);
    const toff_t total = toff_t(file->bytes->size());
    toff_t target = offset;
    if (whence == SEEK_CUR)
        target = file->position + offset;
    else if (whence == SEEK_END)
        target = total + offset;
    // Past the end reads nothing; libtiff checks what it reads.
    file->position = target;
    return target;
}

int tiffClose(thandle_t)
{
    return 0;
}

toff_t tiffSize(thandle_t handle)
{
    return toff_t(static_cast<MemoryFile*>(handle)->bytes->size());
}

int tiffQuiet(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

// A TIFF opened on memory with its messages silenced and no single
// allocation larger than the image bound.
struct TiffReader
{
    MemoryFile file;
    TIFF* tiff = nullptr;

    TiffReader(const QByteArray& bytes, qint64 maxBytes) : file{&bytes}
    {
        TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, nullptr);
        TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, nullptr);
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxBytes));
        tiff = TIFFClientOpenExt("image", "rm", &file, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, nullptr,
                                 nullptr, options);
        TIFFOpenOptionsFree(options);
    }
    ~TiffReader()
    {
        if (tiff)
            TIFFClose(tiff);
    }
};

bool isCmykTiff(TIFF* tiff)
{
    uint16_t photometric = 0, samples = 0, inkSet = INKSET_CMYK;
    if (!TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric)
        || !TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples))
        return false;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inkSet);
    return photometric == PHOTOMETRIC_SEPARATED && samples >= 4 && inkSet == INKSET_CMYK;
}

// Copies the first four samples of count pixels of samples each into the
// image's row, at bits 8 or 16.
void copyInks(const uchar* from, uchar* to, int count, int samples, int bits)
{
    if (bits == 8) {
        for (int x = 0; x < count; ++x)
            std::memcpy(to + 4 * x, from + samples * x, 4);
    } else {
        const auto* in = reinterpret_cast<const quint16*>(from);
        auto* out = reinterpret_cast<quint16*>(to);
        for (int x = 0; x < count; ++x)
            std::memcpy(out + 4 * x, in + samples * x, 8);
    }
}

// Copies count samples of one ink's plane into that channel of the
// image's row, at bits 8 or 16.
void copyPlane(const uchar* from, uchar* to, int count, int channel, int bits)
{
    if (bits == 8) {
        for (int x = 0; x < count; ++x)
            to[4 * x + channel] = from[x];
    } else {
        const auto* in = reinterpret_cast<const quint16*>(from);
        auto* out = reinterpret_cast<quint16*>(to);
        for (int x = 0; x < count; ++x)
            out[4 * x + channel] = in[x];
    }
}

QImage readCmykTiff(const QByteArray& bytes, qint64 maxBytes, CmykReadResult* result)
{
    *result = CmykReadResult::Broken;
    TiffReader reader(bytes, maxBytes);
    TIFF* tiff = reader.tiff;
    if (!tiff)
        return QImage();
    if (!isCmykTiff(tiff)) {
        *result = CmykReadResult::NotCmyk;
        return QImage();
    }
    uint32_t width = 0, height = 0;
    uint16_t bits = 0, samples = 0, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
        return QImage();
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    // Inks of 8 or 16 bits, interleaved or one plane an ink: what scanners
    // and print software write. Anything else is left to Qt's reader.
    const bool planes = planar == PLANARCONFIG_SEPARATE;
    if ((bits != 8 && bits != 16) || (planar != PLANARCONFIG_CONTIG && !planes) || samples > 16 || width == 0
        || height == 0 || width > 0x7fffffff || height > 0x7fffffff) {
        *result = CmykReadResult::NotCmyk;
        return QImage();
    }
    if (heldBytes(width, height, bits) > maxBytes) {
        *result = CmykReadResult::TooLarge;
        return QImage();
    }
    QImage image(int(width), int(height), bits == 8 ? QImage::Format_RGBA8888 : QImage::Format_RGBA64);
    if (image.isNull()) {
        *result = CmykReadResult::TooLarge;
        return QImage();
    }
    // A plane holds one sample a pixel; the planes after the four inks
    // (alpha, spot colours) are not read.
    const int pixelBytes = (planes ? 1 : samples) * bits / 8;
    const int planeCount = planes ? 4 : 1;
    auto copy = [&](const uchar* from, uchar* to, int count, int plane) {
        if (planes)
            copyPlane(from, to, count, plane, bits);
        else
            copyInks(from, to, count, samples, bits);
    };
    if (TIFFIsTiled(tiff)) {
        uint32_t tileWidth = 0, tileHeight = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
        const tmsize_t tileSize = TIFFTileSize(tiff);
        if (tileWidth == 0 || tileHeight == 0 || tileSize <= 0 || tileSize > maxBytes
            || tmsize_t(tileWidth) * tileHeight * pixelBytes > tileSize)
            return QImage();
        QByteArray tile(int(tileSize), '\0');
        for (int plane = 0; plane < planeCount; ++plane)
            for (uint32_t ty = 0; ty < height; ty += tileHeight)
                for (uint32_t tx = 0; tx < width; tx += tileWidth) {
                    if (TIFFReadTile(tiff, tile.data(), tx, ty, 0, uint16_t(plane)) < 0)
                        return QImage();
                    const int columns = int(qMin(tileWidth, width - tx));
                    for (uint32_t r = 0; r < tileHeight && ty + r < height; ++r)
                        copy(reinterpret_cast<const uchar*>(tile.constData()) + r * tileWidth * pixelBytes,
                             image.scanLine(int(ty + r)) + tx * (bits / 2), columns, plane);
                }
    } else {
        const tmsize_t lineSize = TIFFScanlineSize(tiff);
        if (lineSize < tmsize_t(width) * pixelBytes)
            return QImage();
        QByteArray line(int(lineSize), '\0');
        // A plane's rows in order, then the next plane's: compressed strips
        // are read front to back.
        for (int plane = 0; plane < planeCount; ++plane)
            for (uint32_t y = 0; y < height; ++y) {
                if (TIFFReadScanline(tiff, line.data(), y, uint16_t(plane)) < 0)
                    return QImage();
                copy(reinterpret_cast<const uchar*>(line.constData()), image.scanLine(int(y)), int(width), plane);
            }
    }
    *result = CmykReadResult::Read;
    return orientedImage(image, orientation);
}

} // namespace

namespace decoders {

QImage readCmyk(const QByteArray& file, qint64 maxBytes, int exifOrientation, CmykReadResult* result)
{
    CmykReadResult ignored;
    if (!result)
        result = &ignored;
    if (isJpeg(file)) {
        const QImage image = readCmykJpeg(file, maxBytes, result);
        return *result == CmykReadResult::Read ? orientedImage(image, exifOrientation) : QImage();
    }
    if (isTiff(file))
        return readCmykTiff(file, maxBytes, result);
    *result = CmykReadResult::NotCmyk;
    return QImage();
}

} // namespace decoders
