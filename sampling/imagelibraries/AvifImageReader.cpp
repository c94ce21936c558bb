// AVIF through libavif, which decodes the AV1 image and turns its YUV into
// RGB with the file's own matrix; the container's rotation and mirroring are
// applied here, as libavif leaves them to its caller.
#include "sampling/ImageOrientation.h"
#include "sampling/imagelibraries/Decoders.h"

#include <avif/avif.h>

#include <algorithm>
#include <memory>

namespace decoders {

namespace {

struct DecoderDeleter
{
    void operator()(avifDecoder* d) const { avifDecoderDestroy(d); }
};

// irot (a quarter turn anticlockwise per unit), then imir (ISO/IEC
// 23008-12 6.5.10 and 6.5.12: mode 0 exchanges top and bottom, 1 left and
// right), as EXIF orientations.
QImage transformed(QImage image, const avifImage* avif)
{
    if (avif->transformFlags & AVIF_TRANSFORM_IROT) {
        static const int byAngle[4] = {1, 8, 3, 6};
        image = orientedImage(image, byAngle[avif->irot.angle & 3]);
    }
    if (avif->transformFlags & AVIF_TRANSFORM_IMIR)
        image = orientedImage(image, avif->imir.mode == 0 ? 4 : 2);
    return image;
}

} // namespace

QImage readAvif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result)
{
    *result = LibraryReadResult::Broken;
    std::unique_ptr<avifDecoder, DecoderDeleter> decoder(avifDecoderCreate());
    if (!decoder)
        return QImage();
    decoder->imageDimensionLimit = 1 << 16;
    // The pixel bound is checked below; reading the colour alone decodes nothing.
    if (withPixels)
        decoder->imageSizeLimit = uint32_t(std::clamp<qint64>(maxBytes / 8, 1, AVIF_DEFAULT_IMAGE_SIZE_LIMIT));
    decoder->ignoreExif = AVIF_TRUE;
    decoder->ignoreXMP = AVIF_TRUE;
    if (avifDecoderSetIOMemory(decoder.get(), reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()))
            != AVIF_RESULT_OK
        || avifDecoderParse(decoder.get()) != AVIF_RESULT_OK)
        return QImage();
    const avifImage* image = decoder->image;
    if (image->icc.size > 0 && image->icc.size < (16u << 20))
        colour->icc = QByteArray(reinterpret_cast<const char*>(image->icc.data), int(image->icc.size));
    colour->hasCicp = true;
    colour->cicp[0] = image->colorPrimaries;
    colour->cicp[1] = image->transferCharacteristics;
    colour->cicp[2] = 0; // turned into RGB by libavif with the file's matrix
    colour->cicp[3] = image->yuvRange == AVIF_RANGE_FULL;
    colour->model = image->yuvFormat == AVIF_PIXEL_FORMAT_YUV400 ? ColourModel::Grey : ColourModel::Rgb;
    if (!withPixels) {
        *result = LibraryReadResult::Read;
        return QImage();
    }

    const bool deep = image->depth > 8;
    if (heldBytes(image->width, image->height, deep) > maxBytes) {
        *result = LibraryReadResult::TooLarge;
        return QImage();
    }
    if (avifDecoderNextImage(decoder.get()) != AVIF_RESULT_OK)
        return QImage();
    image = decoder->image;
    const bool alpha = image->alphaPlane != nullptr;
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image);
    rgb.format = alpha ? AVIF_RGB_FORMAT_RGBA : AVIF_RGB_FORMAT_RGB;
    rgb.depth = deep ? 16 : 8;
    avifRGBImageAllocatePixels(&rgb);
    QImage decoded;
    if (rgb.pixels && avifImageYUVToRGB(image, &rgb) == AVIF_RESULT_OK)
        decoded = imageFromSamples(rgb.pixels, rgb.rowBytes, int(rgb.width), int(rgb.height), alpha, deep, 16);
    avifRGBImageFreePixels(&rgb);
    if (decoded.isNull())
        return QImage();
    *result = LibraryReadResult::Read;
    return transformed(decoded, image);
}

} // namespace decoders
