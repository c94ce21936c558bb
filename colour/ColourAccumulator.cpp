#include "colour/ColourAccumulator.h"

#include "colour/ColourConversions.h"
#include "colour/LabPixels.h"
#include "colour/ProcessorFeatures.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

PixelAreaSums::PixelAreaSums(ColourAveragingMode mode)
    : m_mode(mode)
{
}

namespace {

// Adds the squares of the 8-bit red, green and blue values of count pixels
// to squares[0..2]. The sums of one call stay below 2^32 a lane for the
// pixels it is given at most (addSquaresOfPixels feeds it 16,384 at a time).
void addSquares(const std::uint32_t* argb, int count, std::uint64_t* squares)
{
    int i = 0;
    std::uint64_t sums[3] = {0, 0, 0};
#if defined(__SSE2__)
    // Four pixels at a time: each channel masked out into 32-bit lanes, whose
    // upper 16 bits are zero, so that a multiply-add of 16-bit halves with
    // itself gives the square of each lane's value.
    const __m128i low = _mm_set1_epi32(0xff);
    __m128i red = _mm_setzero_si128();
    __m128i green = _mm_setzero_si128();
    __m128i blue = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + i));
        const __m128i b = _mm_and_si128(p, low);
        const __m128i g = _mm_and_si128(_mm_srli_epi32(p, 8), low);
        const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 16), low);
        blue = _mm_add_epi32(blue, _mm_madd_epi16(b, b));
        green = _mm_add_epi32(green, _mm_madd_epi16(g, g));
        red = _mm_add_epi32(red, _mm_madd_epi16(r, r));
    }
    alignas(16) std::uint32_t lanes[3][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), red);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), green);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), blue);
    for (int c = 0; c < 3; ++c)
        sums[c] = std::uint64_t(lanes[c][0]) + lanes[c][1] + lanes[c][2] + lanes[c][3];
#endif
    for (; i < count; ++i) {
        const std::uint32_t r = (argb[i] >> 16) & 0xff;
        const std::uint32_t g = (argb[i] >> 8) & 0xff;
        const std::uint32_t b = argb[i] & 0xff;
        sums[0] += r * r;
        sums[1] += g * g;
        sums[2] += b * b;
    }
    for (int c = 0; c < 3; ++c)
        squares[c] += sums[c];
}

} // namespace

void addSquaresOfPixels(const std::uint32_t* argb, int count, std::uint64_t* squares)
{
    // A lane takes a quarter of a part's pixels: 4,096 squares of at most
    // 65,025 stay far below 2^32.
    constexpr int Part = 16384;
    for (int begin = 0; begin < count; begin += Part)
        addSquares(argb + begin, std::min(Part, count - begin), squares);
}

void PixelAreaSums::addPixels(const std::uint32_t* argb, int count)
{
    m_count += count;
    if (m_mode == ColourAveragingMode::Rgb) {
        addSquaresOfPixels(argb, count, m_squares);
        return;
    }
    addLabOfPixels(argb, std::size_t(count), m_lab);
}

void PixelAreaSums::merge(const PixelAreaSums& other)
{
    m_count += other.m_count;
    for (int c = 0; c < 3; ++c) {
        m_squares[c] += other.m_squares[c];
        m_lab[c] += other.m_lab[c];
    }
}

LabColour PixelAreaSums::meanLab() const
{
    if (m_count == 0)
        return LabColour();
    const double n = static_cast<double>(m_count);
    return LabColour{m_lab[0] / n, m_lab[1] / n, m_lab[2] / n};
}

RgbColour PixelAreaSums::average() const
{
    if (m_mode == ColourAveragingMode::Lab)
        return labToRgb(meanLab());
    if (m_count == 0)
        return RgbColour();
    // Each square is of 255 times the value averaged.
    const double n = static_cast<double>(m_count) * (255.0 * 255.0);
    return RgbColour{std::sqrt(double(m_squares[0]) / n), std::sqrt(double(m_squares[1]) / n),
                     std::sqrt(double(m_squares[2]) / n)};
}
