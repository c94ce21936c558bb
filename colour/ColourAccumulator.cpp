#include "colour/ColourAccumulator.h"

#include "colour/ColourConversions.h"

#include <cmath>

ColourAccumulator::ColourAccumulator(ColourAveragingMode mode)
    : m_mode(mode)
{
}

void ColourAccumulator::add(const RgbColour& colour)
{
    ++m_count;
    if (m_mode == ColourAveragingMode::Rgb) {
        m_sum[0] += colour.r * colour.r;
        m_sum[1] += colour.g * colour.g;
        m_sum[2] += colour.b * colour.b;
    } else {
        const LabColour lab = rgbToLab(colour);
        m_sum[0] += lab.L;
        m_sum[1] += lab.a;
        m_sum[2] += lab.b;
    }
}

void ColourAccumulator::addPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    add(RgbColour{red / 255.0, green / 255.0, blue / 255.0});
}

RgbColour ColourAccumulator::average() const
{
    if (m_mode == ColourAveragingMode::Rgb) {
        if (m_count == 0)
            return RgbColour();
        const double n = static_cast<double>(m_count);
        return RgbColour{std::sqrt(m_sum[0] / n), std::sqrt(m_sum[1] / n), std::sqrt(m_sum[2] / n)};
    }
    LabColour mean;
    if (m_count > 0) {
        const double n = static_cast<double>(m_count);
        mean = LabColour{m_sum[0] / n, m_sum[1] / n, m_sum[2] / n};
    }
    return labToRgb(mean);
}
