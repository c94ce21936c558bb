#ifndef TINTWISE_SAMPLING_DISPLAYIMAGE_H
#define TINTWISE_SAMPLING_DISPLAYIMAGE_H

#include "colour/ColourProfile.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QVector>

#include <vector>

// The checkerboard that shows through transparent pixels: 10 x 10 squares of
// grey 220 and 180, the top-left one light, in 32-bit RGB.
QImage checkerboardImage(const QSize& size);

// The image as it is displayed, in 32-bit RGB: the image drawn over the
// checkerboard. An opaque 32-bit RGB image would look the same, so it is
// shared rather than copied.
QImage displayImageFor(const QImage& loaded);

// The whole display image of loaded shown through profile, made at once:
// what DisplayImage shows, tile by tile. An invalid profile shows the
// image's own numbers; a CMYK profile its inks.
QImage wholeDisplayImageFor(const QImage& loaded, const ColourProfile& profile);

// The pixels the image view shows for a loaded image, in 32-bit RGB: the
// image over the checkerboard, through its profile. They are made only where
// the view shows them, in tiles, on all cores, and kept: opening a large
// photo converts what fits in the window, not the whole image. The display
// copy is reserved whole but takes memory only where it was made. An opaque
// 32-bit image shown as its numbers are is its own display image. Each pixel
// is the one wholeDisplayImageFor gives.
class DisplayImage
{
public:
    // The side of a square tile, in image pixels.
    static constexpr int TileSize = 128;

    // Shows loaded as its numbers are. False, and nothing changed, when there
    // is no memory for the display copy or the image and its copy would take
    // more than MaximumImageBytes.
    bool setImage(const QImage& loaded);
    // Shows the image through profile from now on (an invalid profile: as
    // its numbers are); what was made is made again. False, with the image
    // shown as its numbers are, when the converted copy cannot be had (no
    // memory, or the image and its copy would take more than
    // MaximumImageBytes).
    bool setProfile(const ColourProfile& profile);

    bool isNull() const { return m_pixels.isNull(); }
    QSize size() const { return m_pixels.size(); }
    QRect rect() const { return m_pixels.rect(); }
    // The display is converted through a profile.
    bool converted() const { return m_convert; }

    // Makes the tiles under area (image pixels) that are not made yet.
    void prepare(const QRect& area) const;
    // Makes, in the tiles under area not made whole, only the pixels at the
    // given columns and rows (each sorted): those that the smoothing below
    // half size reads at factor f. A tile made so for f is not made again
    // for f.
    void prepareSampled(const QRect& area, const QVector<int>& columns, const QVector<int>& rows, double f) const;
    // The display pixels, valid where prepare made them.
    const QImage& pixels() const { return m_pixels; }
    // The whole display image, made where it is not yet (for tests, and
    // whatever needs every pixel).
    const QImage& whole() const;
    // The bytes of the tiles made whole so far; 0 for an image that is its
    // own display image.
    qint64 preparedBytes() const;
    // An image that is its own display keeps the last image's display copy
    // for the profile that usually follows (the same camera's photos share
    // a size, and a copy already in memory costs no page faults); this lets
    // it go when no profile follows.
    void releaseSpare();

private:
    bool reset(const QImage& loaded, const ColourProfile& profile);
    // buffer, with its pixels at bits, is this object's own, of size.
    bool ownsBuffer(const QImage& buffer, const uchar* bits, const QSize& size) const;
    enum TileState : char { Missing, Sampled, Whole };

    QRect tileRect(int index) const;
    void make(const QRect& area, const QVector<int>* columns, const QVector<int>* rows, double f) const;
    void makeTile(int index) const;
    void makeSampledTile(int index, const QVector<int>& columns, const QVector<int>& rows) const;
    // The display pixels of source into target, of its size; column i and
    // row j of them lie at xs[i], ys[j] in the image.
    void render(const QImage& source, QImage& target, const QVector<int>& xs, const QVector<int>& ys) const;

    QImage m_loaded;
    ColourProfile m_profile;
    bool m_convert = false;
    bool m_cmyk = false;
    // The loaded image itself is shown: there are no tiles to make.
    bool m_shared = true;
    QImage m_pixels;
    // Written through this pointer, taken once: bits() would copy the whole
    // image if a caller held a copy of pixels().
    uchar* m_bits = nullptr;
    QImage m_spare;
    uchar* m_spareBits = nullptr;
    int m_columns = 0;
    int m_rows = 0;
    mutable std::vector<TileState> m_made;
    // The factor a Sampled tile was made for.
    mutable std::vector<double> m_sampledFor;
};

#endif
