// Camera RAW (DNG, CR2, CR3, NEF, ARW, RAF and the rest) through LibRaw,
// which demosaics the sensor's samples and develops them.
//
// How they are developed, the same for every file, so that the numbers are
// the scene as the camera was set to see it rather than a look of the
// program's: the camera's own white balance (as shot), LibRaw's matrix from
// camera colour to XYZ, no brightening to fill the range (white is the
// sensor's white level), highlights clipped, and the result in Adobe RGB
// (1998) at 16 bits a channel, encoded with its own curve (gamma 563/256).
// Adobe RGB, not sRGB: a camera sees greens and cyans that sRGB cannot
// hold, and it is the wide space cameras themselves offer and users know;
// encoded, not linear, so that its R, G, B read as those of an Adobe RGB
// photo. The program reads the result through the Adobe RGB (1998)
// profile, so its L*a*b* are the developed colour's.
#include "sampling/rawdeveloper/RawDevelopment.h"

#include <libraw/libraw.h>

#include <cstring>
#include <limits>
#include <memory>

namespace rawdeveloper {

namespace {

struct ProcessedDeleter
{
    void operator()(libraw_processed_image_t* p) const { LibRaw::dcraw_clear_mem(p); }
};

// LibRaw's output space numbers (its -o option).
constexpr int AdobeRgbOutput = 2;

void developAsDocumented(libraw_output_params_t& params)
{
    params.output_color = AdobeRgbOutput;
    params.output_bps = 16;
    // A pure power of 256/563 (no linear toe): Adobe RGB (1998)'s curve.
    params.gamm[0] = 256.0 / 563.0;
    params.gamm[1] = 0.0;
    params.use_camera_wb = 1;
    params.use_auto_wb = 0;
    params.no_auto_bright = 1;
    params.bright = 1.0f;
    // White is the white level the file gives, not the brightest sample.
    params.adjust_maximum_thr = 0.0f;
    params.highlight = 0;
    params.half_size = 0;
    params.user_flip = -1;
}

} // namespace

qint64 heldBytes(qint64 width, qint64 height)
{
    // A header may declare sides of a billion pixels: the product is taken
    // in floating point, where it cannot overflow.
    const double bytes = double(width) * double(height) * (8 + 4);
    return bytes >= 9.0e18 ? std::numeric_limits<qint64>::max() : qint64(bytes);
}

DevelopResult developRaw(const QByteArray& file, qint64 maxBytes, DevelopedRaw* out)
{
    // LibRaw's state is large (its tables and buffers): not on the stack.
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    // No allocation for the sensor's samples above the image bound.
    raw->imgdata.params.max_raw_memory_mb = unsigned(qBound<qint64>(1, maxBytes >> 20, qint64(1) << 20));
    developAsDocumented(raw->imgdata.params);
    if (raw->open_buffer(const_cast<char*>(file.constData()), size_t(file.size())) != LIBRAW_SUCCESS)
        return DevelopResult::Broken;
    const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
    if (sizes.width == 0 || sizes.height == 0 || raw->imgdata.idata.colors <= 0)
        return DevelopResult::Broken;
    // The developed image as held (16 bits and the display copy), and the
    // sensor's samples with LibRaw's four-channel copy while they develop
    // (about as many bytes a pixel).
    if (heldBytes(sizes.width, sizes.height) > maxBytes || heldBytes(sizes.raw_width, sizes.raw_height) > maxBytes)
        return DevelopResult::TooLarge;
    if (raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS)
        return DevelopResult::Broken;
    int error = LIBRAW_SUCCESS;
    std::unique_ptr<libraw_processed_image_t, ProcessedDeleter> developed(raw->dcraw_make_mem_image(&error));
    // The sensor's samples are no longer needed once developed.
    raw->recycle();
    if (!developed || error != LIBRAW_SUCCESS || developed->type != LIBRAW_IMAGE_BITMAP
        || (developed->colors != 3 && developed->colors != 1) || developed->bits != 16)
        return DevelopResult::Broken;
    // Turned as the file says (LibRaw's flip): the sides may have swapped.
    const int width = developed->width;
    const int height = developed->height;
    const int channels = developed->colors;
    const qint64 stride = qint64(width) * channels * 2;
    if (width <= 0 || height <= 0 || stride * height > qint64(developed->data_size))
        return DevelopResult::Broken;
    out->width = width;
    out->height = height;
    out->channels = channels;
    out->samples = QByteArray(reinterpret_cast<const char*>(developed->data), qsizetype(stride * height));
    return DevelopResult::Developed;
}

} // namespace rawdeveloper
