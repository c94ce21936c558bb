#ifndef TINTWISE_COLOUR_COLOURACCUMULATOR_H
#define TINTWISE_COLOUR_COLOURACCUMULATOR_H

#include "colour/ColourTypes.h"

#include <cstdint>
#include <vector>

// Averages colours as they are read, without holding them in a list: a rubber
// band over a whole photo covers tens of millions of pixels. Fed the same
// colours in the same order, the result equals averageColours() to the last
// bit, whether they come through add() or as 8-bit pixels.
class ColourAccumulator
{
public:
    explicit ColourAccumulator(ColourAveragingMode mode);

    void add(const RgbColour& colour);
    // An 8-bit pixel, taken as value / 255.0 per channel; the per-channel work
    // comes from tables of the 256 channel values, and in Lab mode the
    // L*a*b* values of recently seen colours are kept for reuse.
    void addPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // count pixels in QRgb form (0xAARRGGBB, as in a QImage scan line of
    // Format_RGB32 or Format_ARGB32); alpha is ignored. In Lab mode on a
    // processor with AVX2 they are converted four at a time, without the cache.
    void addPixels(const std::uint32_t* argb, int count);

    // Adds the colours other took (in the same mode) after those taken here:
    // parts of an area summed apart, merged in a fixed order, give the same
    // bits however they were spread over threads.
    void merge(const ColourAccumulator& other);

    long long count() const { return m_count; }
    // An empty accumulator averages to black, as an empty list does.
    RgbColour average() const;
    // In Lab mode, the mean L*a*b* itself, before average() takes it back to
    // RGB; black when empty. Not meaningful in Rgb mode.
    LabColour meanLab() const;

private:
    struct Tables;
    // One remembered L*a*b* conversion; key is 0x01rrggbb, 0 when empty.
    struct CachedLab
    {
        std::uint32_t key = 0;
        LabColour lab;
    };

    void addLab(const LabColour& lab);
    void addLabPixelsAvx2(const std::uint32_t* argb, int count);
    LabColour pixelLab(std::uint32_t rgb);
    LabColour convertPixel(std::uint32_t rgb) const;

    ColourAveragingMode m_mode;
    const Tables* m_tables;
    long long m_count = 0;
    double m_sum[3] = {0.0, 0.0, 0.0};
    std::vector<CachedLab> m_labCache;  // allocated once a Lab area is large
};

// Adds the squares of the 8-bit red, green and blue values (0..255) of count
// pixels in QRgb form to squares[0], [1] and [2]: whole numbers, exact in
// any order, four pixels at a time.
void addSquaresOfPixels(const std::uint32_t* argb, int count, std::uint64_t* squares);

// The sums of a large area's 8-bit pixels, for an average that is the same
// whatever the number of threads (parts summed apart and merged in a fixed
// order) and as near to averageColours() as makes no difference (within
// 1e-12), but not equal to it to the last bit: the RGB sums are the squared
// channel values in whole numbers, exact in any order and summed four
// pixels at a time; the L*a*b* values are summed in lanes of vectors.
class PixelAreaSums
{
public:
    explicit PixelAreaSums(ColourAveragingMode mode);

    // count pixels in QRgb form; alpha is ignored.
    void addPixels(const std::uint32_t* argb, int count);
    void merge(const PixelAreaSums& other);

    long long count() const { return m_count; }
    // An empty area averages to black.
    RgbColour average() const;
    // In Lab mode, the mean L*a*b* that average() takes back to RGB.
    LabColour meanLab() const;

private:
    ColourAveragingMode m_mode;
    long long m_count = 0;
    std::uint64_t m_squares[3] = {0, 0, 0};
    double m_lab[3] = {0.0, 0.0, 0.0};
};

#endif
