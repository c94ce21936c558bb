// HEIF and HEIC through libheif, which decodes the HEVC (or AV1) image and
// applies the container's rotation and mirroring.
#include "sampling/imagelibraries/Decoders.h"

#include "sampling/ColourMarks.h"
#include "sampling/HeifBoxes.h"
#include "sampling/ImageOrientation.h"

#include <QtEndian>

#include <libheif/heif.h>

#include <memory>

namespace decoders {

namespace {

struct ContextDeleter
{
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleDeleter
{
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageDeleter
{
    void operator()(heif_image* i) const { heif_image_release(i); }
};

// The largest width or height libheif accepts: the pixel bound decides the
// rest.
constexpr int MaximumSide = 1 << 16;

// What the image's EXIF block says: its orientation and colour space. The
// block begins with the offset of its TIFF header (ISO/IEC 23008-12).
ColourMarks exifMarks(const heif_image_handle* handle)
{
    ColourMarks marks;
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
        return marks;
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size < 8 || size > (16u << 20))
        return marks;
    QByteArray exif(int(size), '\0');
    if (heif_image_handle_get_metadata(handle, id, exif.data()).code != heif_error_Ok)
        return marks;
    const quint32 offset = qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(exif.constData()));
    if (offset <= size - 8)
        readExifColourFields(exif.mid(int(4 + offset)), marks);
    return marks;
}

void readColour(const heif_image_handle* handle, LibraryImageColour* colour)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
        if (size > 0 && size < (16u << 20)) {
            QByteArray icc(int(size), '\0');
            if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code == heif_error_Ok)
                colour->icc = icc;
        }
    }
    heif_color_profile_nclx* nclx = nullptr;
    const bool hasNclx = heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok;
    if (hasNclx && nclx) {
        colour->hasCicp = true;
        colour->cicp[0] = nclx->color_primaries;
        colour->cicp[1] = nclx->transfer_characteristics;
        // Decoded to RGB by libheif with these coefficients: the pixels are RGB.
        colour->cicp[2] = 0;
        colour->cicp[3] = nclx->full_range_flag;
    }
    // libheif may hand out the description along with an error (codes it
    // does not know): it is freed either way.
    if (nclx)
        heif_nclx_color_profile_free(nclx);
    const ColourMarks exif = exifMarks(handle);
    colour->exifColourSpace = exif.exifColourSpace;
    colour->interoperabilityIndex = exif.interoperabilityIndex;
}

// Whether the file's item properties hold a rotation (irot) or a mirroring
// (imir): meta (a full box) > iprp > ipco.
bool hasTransformProperty(const QByteArray& file)
{
    const QByteArray meta = heifBoxContents(heifBoxesIn(file), "meta");
    if (meta.size() < 4)
        return false;
    const QByteArray iprp = heifBoxContents(heifBoxesIn(meta.mid(4)), "iprp");
    const QByteArray properties = heifBoxContents(heifBoxesIn(iprp), "ipco");
    for (const auto& box : heifBoxesIn(properties)) {
        if (box.first == "irot" || box.first == "imir")
            return true;
    }
    return false;
}

// Whether the grids and overlays of the file put together no more than the
// program may hold and the size they say: libheif 1.15 allocates the canvas
// of such an item at the size its data declares, before it looks at the
// item's ispe, the size the handle gives. Broken, too, when such an item's
// data cannot be read here, lest libheif read a size that was not checked.
LibraryReadResult derivedItemsResult(const QByteArray& file, int width, int height, bool deep, qint64 maxBytes)
{
    const HeifDerivedItems derived = heifDerivedItems(file);
    if (!derived.readable)
        return LibraryReadResult::Broken;
    for (const HeifDerivedItem& item : derived.items) {
        if (item.width <= 0 || item.height <= 0)
            return LibraryReadResult::Broken;
        // A file that contradicts itself is broken, however large its claim.
        if (item.ispeWidth > 0 && (item.width != item.ispeWidth || item.height != item.ispeHeight))
            return LibraryReadResult::Broken;
        // Without an ispe the handle's size is the item's, turned or not.
        if (item.primary && item.ispeWidth == 0 && !(item.width == width && item.height == height)
            && !(item.width == height && item.height == width))
            return LibraryReadResult::Broken;
        if (heldBytes(item.width, item.height, deep) > maxBytes)
            return LibraryReadResult::TooLarge;
    }
    return LibraryReadResult::Read;
}

// Whether an AV1 frame's side is far beyond the side its item's ispe gives:
// twice that and a superblock leaves room for any padding an encoder adds.
bool farBeyond(qint64 side, qint64 ispeSide)
{
    return side > 2 * ispeSide + 128;
}

// Whether the AV1-coded items of the file (the primary image, a grid's
// tiles, an alpha image) declare frames the program may hold and near the
// size their ispe gives: dav1d allocates a frame at the size its sequence
// header declares, whatever the container says. Broken, too, when such a
// header or the item's data cannot be read here.
LibraryReadResult av1ItemsResult(const QByteArray& file, bool deep, qint64 maxBytes)
{
    const HeifAv1Items av1 = heifAv1Items(file);
    if (!av1.readable)
        return LibraryReadResult::Broken;
    for (const HeifAv1Item& item : av1.items) {
        for (const Av1SequenceHeader& header : item.headers) {
            // Without the reduced header a frame may override the size, as
            // large as its bits allow: dav1d does not hold it to the header's.
            const qint64 largestWidth =
                header.reducedStillPictureHeader ? header.maxFrameWidth : qint64(1) << header.frameWidthBits;
            const qint64 largestHeight =
                header.reducedStillPictureHeader ? header.maxFrameHeight : qint64(1) << header.frameHeightBits;
            if (item.ispeWidth > 0) {
                // A file that contradicts itself is broken, however large its claim.
                if (farBeyond(largestWidth, item.ispeWidth) || farBeyond(largestHeight, item.ispeHeight))
                    return LibraryReadResult::Broken;
                // Its frames then stay near four times the ispe's area, in
                // planes of at most six bytes a pixel where the bound counts
                // eight or twelve: the bound on the ispe (a tile's too) keeps
                // them within twice the bound.
                if (heldBytes(item.ispeWidth, item.ispeHeight, deep) > maxBytes)
                    return LibraryReadResult::TooLarge;
            } else if (heldBytes(largestWidth, largestHeight, deep) > maxBytes) {
                return LibraryReadResult::TooLarge;
            }
            if (heldBytes(header.maxFrameWidth, header.maxFrameHeight, deep) > maxBytes)
                return LibraryReadResult::TooLarge;
        }
    }
    return LibraryReadResult::Read;
}

} // namespace

QImage readHeif(const QByteArray& file, qint64 maxBytes, bool withPixels, LibraryImageColour* colour,
                LibraryReadResult* result)
{
    *result = LibraryReadResult::Broken;
    std::unique_ptr<heif_context, ContextDeleter> context(heif_context_alloc());
    if (!context)
        return QImage();
    heif_context_set_maximum_image_size_limit(context.get(), MaximumSide);
    if (heif_context_read_from_memory_without_copy(context.get(), file.constData(), size_t(file.size()), nullptr).code
        != heif_error_Ok)
        return QImage();
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok || !rawHandle)
        return QImage();
    std::unique_ptr<heif_image_handle, HandleDeleter> handle(rawHandle);
    readColour(handle.get(), colour);
    if (!withPixels) {
        *result = LibraryReadResult::Read;
        return QImage();
    }

    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle.get());
    const bool deep = bits > 8;
    if (width <= 0 || height <= 0 || bits <= 0 || bits > 16)
        return QImage();
    if (heldBytes(width, height, deep) > maxBytes) {
        *result = LibraryReadResult::TooLarge;
        return QImage();
    }
    const LibraryReadResult derived = derivedItemsResult(file, width, height, deep, maxBytes);
    if (derived != LibraryReadResult::Read) {
        *result = derived;
        return QImage();
    }
    const LibraryReadResult av1 = av1ItemsResult(file, deep, maxBytes);
    if (av1 != LibraryReadResult::Read) {
        *result = av1;
        return QImage();
    }
    const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, chroma, nullptr).code != heif_error_Ok
        || !rawImage)
        return QImage();
    std::unique_ptr<heif_image, ImageDeleter> decoded(rawImage);
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // The decoded size is after rotation.
    const int shownWidth = heif_image_get_width(decoded.get(), heif_channel_interleaved);
    const int shownHeight = heif_image_get_height(decoded.get(), heif_channel_interleaved);
    const int significant = deep ? heif_image_get_bits_per_pixel_range(decoded.get(), heif_channel_interleaved) : 8;
    if (!data || shownWidth <= 0 || shownHeight <= 0 || (deep && (significant <= 8 || significant > 16))
        || qint64(shownWidth) * shownHeight != qint64(width) * height)
        return QImage();
    QImage image = imageFromSamples(data, stride, shownWidth, shownHeight, alpha, deep, significant);
    // The container's irot and imir say how the image is shown, and its
    // EXIF orientation is then ignored (HEIF, ISO/IEC 23008-12; phones write
    // both, alike). A file with neither, as converters of an older libheif
    // write from a turned JPEG, keeps the turn in its EXIF alone: it is
    // shown so, as the JPEG was.
    if (!image.isNull() && !hasTransformProperty(file))
        image = orientedImage(image, exifMarks(handle.get()).orientation);
    if (!image.isNull())
        *result = LibraryReadResult::Read;
    return image;
}

} // namespace decoders
