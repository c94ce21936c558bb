// JPEG XL through libjxl, which decodes the image turned as its orientation
// says and gives its colour encoding as an ICC profile.
#include "sampling/imagelibraries/Decoders.h"

#include <jxl/decode.h>

#include <memory>

namespace decoders {

namespace {

struct DecoderDeleter
{
    void operator()(JxlDecoder* d) const { JxlDecoderDestroy(d); }
};

void readColour(const JxlDecoder* decoder, LibraryImageColour* colour)
{
    // HDR transfers are named as such, not converted through the profile
    // libjxl would make for them.
    JxlColorEncoding encoding;
    // The structured encoding is asked for first, as it names the transfer function outright. When
    // the decoder cannot give it, or the transfer is neither PQ nor HLG, the ICC profile below is
    // used.
    if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &encoding)
            == JXL_DEC_SUCCESS
        && (encoding.transfer_function == JXL_TRANSFER_FUNCTION_PQ
            || encoding.transfer_function == JXL_TRANSFER_FUNCTION_HLG)) {
        colour->hasCicp = true;
        colour->cicp[0] = 9;
        colour->cicp[1] = encoding.transfer_function == JXL_TRANSFER_FUNCTION_PQ ? 16 : 18;
        colour->cicp[3] = 1;
        return;
    }
    size_t size = 0;
    // A missing profile, or one over 16 MiB, leaves icc as it was, and the image is still read.
    if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS
        || size == 0 || size > (16u << 20))
        return;
    QByteArray icc(int(size), '\0');
    if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t*>(icc.data()), size)
        == JXL_DEC_SUCCESS)
        colour->icc = icc;
}

} // namespace

// Runs libjxl's decoder as an event loop: the basic info fixes the sample format and checks the
// memory bound, the colour encoding fills colour, then a buffer is handed over and the success
// event builds the QImage. The result starts as Broken, so a return sets it only for another
// outcome.
QImage readJxl(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
               LibraryReadResult* result)
{
    *result = LibraryReadResult::Broken;
    std::unique_ptr<JxlDecoder, DecoderDeleter> decoder(JxlDecoderCreate(nullptr));
    if (!decoder)
        return QImage();
    // Without pixels the full image is not subscribed to, and the loop returns at the colour
    // encoding, before a buffer is needed.
    const int events = JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | (withPixels ? JXL_DEC_FULL_IMAGE : 0);
    if (JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t*>(file.constData()), size_t(file.size()))
               != JXL_DEC_SUCCESS)
        return QImage();
    JxlDecoderCloseInput(decoder.get());

    JxlBasicInfo info{};
    // A placeholder: the basic info replaces it before the buffer is sized.
    JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    QByteArray pixels;
    bool alpha = false;
    bool deep = false;
    // Every event moves the decoder on; a broken file ends in an error or a
    // need for input that never comes.
    for (int step = 0; step < 64; ++step) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return QImage();
            alpha = info.alpha_bits > 0;
            // Ten-bit integers and sixteen-bit floats both count as deep and are asked for as
            // 16-bit integers; eight-bit integers do not.
            deep = info.bits_per_sample > 8 || info.exponent_bits_per_sample > 0;
            colour->model = info.num_color_channels == 1 ? ColourModel::Grey : ColourModel::Rgb;
            // Checked before the pixel buffer is allocated; a read for the colour alone is not
            // held to the bound.
            if (withPixels && heldBytes(info.xsize, info.ysize, deep) > maxBytes) {
                *result = LibraryReadResult::TooLarge;
                return QImage();
            }
            // Grey is given as RGB, r = g = b, as Qt gives a grey PNG.
            format = JxlPixelFormat{alpha ? 4u : 3u, deep ? JXL_TYPE_UINT16 : JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
            break;
        }
        case JXL_DEC_COLOR_ENCODING:
            readColour(decoder.get(), colour);
            if (!withPixels) {
                *result = LibraryReadResult::Read;
                return QImage();
            }
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            size_t size = 0;
            if (JxlDecoderImageOutBufferSize(decoder.get(), &format, &size) != JXL_DEC_SUCCESS
                || qint64(size) > maxBytes)
                return QImage();
            // The decoder writes here during later steps, so the array must stay alive and keep
            // its storage until decoding ends.
            pixels = QByteArray(qsizetype(size), '\0');
            if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, pixels.data(), size) != JXL_DEC_SUCCESS)
                return QImage();
            break;
        }
        // The samples are complete here, but the image is built at the success event.
        case JXL_DEC_FULL_IMAGE:
            break;
        case JXL_DEC_SUCCESS: {
            if (pixels.isEmpty())
                return QImage();
            // Orientations 5 to 8 turn the image a quarter.
            const bool turned = info.orientation >= JXL_ORIENT_TRANSPOSE;
            const int width = int(turned ? info.ysize : info.xsize);
            const int height = int(turned ? info.xsize : info.ysize);
            // Rows are packed, as the format asks for no alignment: 100 RGBA pixels of 16 bits
            // take 100 * 4 * 2 = 800 bytes.
            const qint64 stride = qint64(width) * format.num_channels * (deep ? 2 : 1);
            // Keeps imageFromSamples from being given dimensions that reach past the end of the
            // buffer.
            if (stride * height > pixels.size())
                return QImage();
            const QImage image = imageFromSamples(reinterpret_cast<const uchar*>(pixels.constData()), stride, width,
                                                  height, alpha, deep, 16);
            if (!image.isNull())
                *result = LibraryReadResult::Read;
            return image;
        }
        default:
            return QImage();
        }
    }
    return QImage();
}

} // namespace decoders
