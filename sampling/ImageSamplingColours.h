#ifndef TINTWISE_SAMPLING_IMAGESAMPLINGCOLOURS_H
#define TINTWISE_SAMPLING_IMAGESAMPLINGCOLOURS_H

#include "colour/ColourSpread.h"
#include "colour/ColourTypes.h"
#include "sampling/PickedColour.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
struct ImageColourSet;

// The distinct colours of a large 8-bit area and how many of its pixels
// hold each. A photo of 24 million pixels holds a few hundred thousand
// colours, so whatever depends only on a pixel's colour (its L*a*b* through
// a profile, its difference from the mean) is worked out once a colour
// rather than once a pixel, and sums over the pixels become sums over the
// colours, each times its count. Counted in two passes on every core: which
// of the 2^24 colours occur (a bit each), then how often (the colour's rank
// among those that occur being its index).
class AreaColours
{
public:
    // Counts the colours of area (inside image, read as 8-bit QRgb pixels,
    // alpha ignored). False, leaving nothing counted, when the area holds
    // more than maximumColours distinct colours: each thread's counts take
    // 4 bytes a colour, so a million colours on 16 threads already take
    // 64 MiB while they are added up.
    bool count(const QImage& image, const QRect& area);

    static constexpr std::size_t maximumColours = std::size_t(1) << 20;

    // 0x00rrggbb, ascending, and the pixels of each.
    const std::vector<std::uint32_t>& colours() const { return m_colours; }
    const std::vector<std::uint64_t>& counts() const { return m_counts; }
    std::int64_t pixels() const { return m_pixels; }

private:
    friend std::shared_ptr<const std::vector<LabColour>> labOfColours(const AreaColours& colours,
                                                                       const PixelReading& reading);

    std::vector<std::uint32_t> m_colours;
    std::vector<std::uint64_t> m_counts;
    std::int64_t m_pixels = 0;
    // When counted against its image's colours: those colours, and the
    // index among them of each of the area's (none when the area holds them
    // all), so that what is kept of them (their L*a*b*) serves the area.
    std::shared_ptr<const ImageColourSet> m_imageSet;
    std::vector<std::uint32_t> m_setIndex;
};

// What is worked out from the counts, on every core, in parts of the colours
// added up in order, so the same bits come on any number of threads:

// The L*a*b* of each colour through the reading (as sRGB without a profile);
// those of an image's colours are kept with them for the next pick of the
// same image through the same reading (and shared with the caller, rather
// than copied, when the area holds them all).
using LabOfColours = std::shared_ptr<const std::vector<LabColour>>;
LabOfColours labOfColours(const AreaColours& colours, const PixelReading& reading);
// The mean of the pixels' L*a*b*: each colour's times its count.
LabColour meanLabOfColours(const AreaColours& colours, const std::vector<LabColour>& lab);
// The root mean square of the pixels' encoded values, from whole-number sums
// of the squares, as averageImageArea takes it.
RgbColour rootMeanSquareOfColours(const AreaColours& colours);
// How far the pixels lie from mean: each colour measured once, counted as
// often as it occurs.
SpreadFigures spreadOfColours(const AreaColours& colours, const std::vector<LabColour>& lab, const LabColour& mean);

#endif
