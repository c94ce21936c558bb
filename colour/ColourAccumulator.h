#ifndef TINTWISE_COLOUR_COLOURACCUMULATOR_H
#define TINTWISE_COLOUR_COLOURACCUMULATOR_H

#include "colour/ColourTypes.h"

#include <cstdint>

// Averages colours as they are read, without holding them in a list: a rubber
// band over a whole photo covers tens of millions of pixels. The result equals
// averageColours() of the same colours to within double rounding.
class ColourAccumulator
{
public:
    explicit ColourAccumulator(ColourAveragingMode mode);

    void add(const RgbColour& colour);
    // An 8-bit pixel, taken as value / 255.0 per channel.
    void addPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

    long long count() const { return m_count; }
    // An empty accumulator averages to black, as an empty list does.
    RgbColour average() const;

private:
    ColourAveragingMode m_mode;
    long long m_count = 0;
    double m_sum[3] = {0.0, 0.0, 0.0};
};

#endif
