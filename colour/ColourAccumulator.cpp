#include "colour/ColourAccumulator.h"

#include "colour/ColourConversions.h"
#include "colour/LabPixels.h"
#include "colour/ProcessorFeatures.h"

#include <algorithm>
#include <array>
#include <cmath>

// The per-channel work of an 8-bit pixel, done once for each of the 256
// values. Each entry is computed exactly as add() computes it from v / 255.0,
// so the sums, and so the averages, equal those of averageColours() to the
// last bit.
struct ColourAccumulator::Tables
{
    std::array<double, 256> square;  // (v / 255)^2, for Rgb averaging
    std::array<double, 256> linear;  // linear light of v / 255 on the 0..100 scale, for Lab

    Tables()
    {
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            square[v] = c * c;
            linear[v] = srgbComponentToLinear(c) * 100.0;
        }
    }
};

ColourAccumulator::ColourAccumulator(ColourAveragingMode mode)
    : m_mode(mode)
{
    // Built once, on first use, for every accumulator.
    static const Tables tables;
    m_tables = &tables;
}

void ColourAccumulator::add(const RgbColour& colour)
{
    ++m_count;
    if (m_mode == ColourAveragingMode::Rgb) {
        m_sum[0] += colour.r * colour.r;
        m_sum[1] += colour.g * colour.g;
        m_sum[2] += colour.b * colour.b;
    } else {
        addLab(rgbToLab(colour));
    }
}

void ColourAccumulator::addPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    ++m_count;
    if (m_mode == ColourAveragingMode::Rgb) {
        m_sum[0] += m_tables->square[red];
        m_sum[1] += m_tables->square[green];
        m_sum[2] += m_tables->square[blue];
    } else {
        addLab(pixelLab((std::uint32_t(red) << 16) | (std::uint32_t(green) << 8) | blue));
    }
}

// Three cube roots make up most of the cost of a Lab pixel, and a photo repeats
// its colours, along a row and from one row to the next (skies, shadows, flat
// areas), so conversions are kept in a direct-mapped cache of 65536 slots
// (2 MiB, enough for the distinct colours of a few rows); against a cache of
// 4096 slots it halves the time for a noisy gradient. A click's few pixels are
// converted directly, without allocating the cache. A hit gives exactly the
// value a fresh conversion would.
LabColour ColourAccumulator::pixelLab(std::uint32_t rgb)
{
    constexpr int CacheBits = 16;
    constexpr long long DirectPixels = 1024;
    if (m_labCache.empty()) {
        if (m_count <= DirectPixels)
            return convertPixel(rgb);
        m_labCache.resize(std::size_t(1) << CacheBits);
    }
    const std::uint32_t key = rgb | 0x01000000u;
    // Fibonacci hashing spreads neighbouring colours over the slots.
    CachedLab& slot = m_labCache[(key * 2654435761u) >> (32 - CacheBits)];
    if (slot.key != key) {
        slot.lab = convertPixel(rgb);
        slot.key = key;
    }
    return slot.lab;
}

// rgbToLab of the pixel's colour, with the transfer function from the tables.
LabColour ColourAccumulator::convertPixel(std::uint32_t rgb) const
{
    const XyzColour xyz = linearRgbToXyz(m_tables->linear[(rgb >> 16) & 0xff],
                                         m_tables->linear[(rgb >> 8) & 0xff], m_tables->linear[rgb & 0xff]);
    return xyzToLab(xyz.X, xyz.Y, xyz.Z);
}

void ColourAccumulator::addPixels(const std::uint32_t* argb, int count)
{
#if defined(__x86_64__)
    if (m_mode == ColourAveragingMode::Lab && hasAvx2AndFma()) {
        addLabPixelsAvx2(argb, count);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = argb[i];
        addPixel(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                 static_cast<std::uint8_t>(p));
    }
}

#if defined(__x86_64__)
// Every pixel converted, four at a time, into a block of values that are then
// summed in pixel order: the same sums as pixel by pixel, to the last bit, and
// without the cache, which the vector conversion outruns even on a photo of
// few colours.
void ColourAccumulator::addLabPixelsAvx2(const std::uint32_t* argb, int count)
{
    clearUpperVectorState();
    constexpr int Block = 256;
    alignas(32) double L[Block];
    alignas(32) double a[Block];
    alignas(32) double b[Block];
    for (int begin = 0; begin < count; begin += Block) {
        const int n = std::min(Block, count - begin);
        const int whole = n / 4 * 4;
        labOfPixelsAvx2(argb + begin, static_cast<std::size_t>(whole), m_tables->linear.data(), L, a, b);
        if (whole < n) {
            std::uint32_t rest[4] = {};
            std::copy(argb + begin + whole, argb + begin + n, rest);
            labOfPixelsAvx2(rest, 4, m_tables->linear.data(), L + whole, a + whole, b + whole);
        }
        for (int i = 0; i < n; ++i) {
            m_sum[0] += L[i];
            m_sum[1] += a[i];
            m_sum[2] += b[i];
        }
        m_count += n;
    }
}
#endif

void ColourAccumulator::addLab(const LabColour& lab)
{
    m_sum[0] += lab.L;
    m_sum[1] += lab.a;
    m_sum[2] += lab.b;
}

void ColourAccumulator::merge(const ColourAccumulator& other)
{
    m_count += other.m_count;
    for (int i = 0; i < 3; ++i)
        m_sum[i] += other.m_sum[i];
}

RgbColour ColourAccumulator::average() const
{
    if (m_mode == ColourAveragingMode::Rgb) {
        if (m_count == 0)
            return RgbColour();
        const double n = static_cast<double>(m_count);
        return RgbColour{std::sqrt(m_sum[0] / n), std::sqrt(m_sum[1] / n), std::sqrt(m_sum[2] / n)};
    }
    return labToRgb(meanLab());
}

LabColour ColourAccumulator::meanLab() const
{
    if (m_count == 0)
        return LabColour();
    const double n = static_cast<double>(m_count);
    return LabColour{m_sum[0] / n, m_sum[1] / n, m_sum[2] / n};
}
