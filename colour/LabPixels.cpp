/*
 * Converts packed 8-bit pixels and 16-bit colours to L*a*b*, looking linear light up by channel
 * value instead of computing the transfer function for each pixel. The 8-bit functions choose at
 * run time between the AVX2 build and a scalar loop over pixelLab, and both paths read the same
 * table. The 16-bit function has only a scalar loop and a larger table of its own.
 */
#include "colour/LabPixels.h"

#include "colour/ColourConversions.h"
#include "colour/ProcessorFeatures.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Linear light of the 256 channel values on the 0..100 scale, computed as
// rgbToLab computes it.
const double* linearLight()
{
    // A local static is initialised once, even with several threads calling, so the pointer
    // returned stays valid and the table is only read afterwards.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v)
            t[std::size_t(v)] = srgbComponentToLinear(v / 255.0) * 100.0;
        return t;
    }();
    return table.data();
}

// The same for the 65536 values of 16 bits (512 KiB, made on first use).
const double* deepLinearLight()
{
    static const std::vector<double> table = [] {
        std::vector<double> t(65536);
        for (int v = 0; v < 65536; ++v)
            t[std::size_t(v)] = srgbComponentToLinear(v / 65535.0) * 100.0;
        return t;
    }();
    return table.data();
}

LabColour pixelLab(std::uint32_t p, const double* linear)
{
    // The masks drop alpha: 0xff336699 looks up entries 51, 102 and 153.
    const XyzColour xyz = linearRgbToXyz(linear[(p >> 16) & 0xff], linear[(p >> 8) & 0xff], linear[p & 0xff]);
    return xyzToLab(xyz.X, xyz.Y, xyz.Z);
}

#if defined(__x86_64__)
// The L*a*b* of count pixels by the vector code, in blocks on the stack, four
// pixels at a time (the last few padded), handed to store(i, L, a, b).
template <typename Store>
inline void labOfPixelBlocksAvx2(const std::uint32_t* argb, std::size_t count, const double* linear, Store store)
{
    clearUpperVectorState();
    // A multiple of four, so only the last block can leave a remainder.
    constexpr std::size_t Block = 256;
    alignas(32) double dL[Block];
    alignas(32) double da[Block];
    alignas(32) double db[Block];
    for (std::size_t begin = 0; begin < count; begin += Block) {
        const std::size_t n = std::min(Block, count - begin);
        // With n = 10, whole is 8: pixels 8 and 9 go through rest with two zeros, filling dL[8] to
        // dL[11], and the store loop stops at 10. A remainder means whole is at most 252, so the
        // four extra values still fit the block.
        const std::size_t whole = n / 4 * 4;
        labOfPixelsAvx2(argb + begin, whole, linear, dL, da, db);
        if (whole < n) {
            std::uint32_t rest[4] = {};
            std::copy(argb + begin + whole, argb + begin + n, rest);
            labOfPixelsAvx2(rest, 4, linear, dL + whole, da + whole, db + whole);
        }
        for (std::size_t i = 0; i < n; ++i)
            store(begin + i, dL[i], da[i], db[i]);
    }
}
#endif

} // namespace

// Adds to what sums already holds, so the caller sets the starting values and can accumulate over
// several calls.
void addLabOfPixels(const std::uint32_t* argb, std::size_t count, double* sums)
{
    const double* linear = linearLight();
#if defined(__x86_64__)
    if (hasAvx2AndFma()) {
        clearUpperVectorState();
        addLabOfPixelsAvx2(argb, count, linear, sums);
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        const LabColour lab = pixelLab(argb[i], linear);
        sums[0] += lab.L;
        sums[1] += lab.a;
        sums[2] += lab.b;
    }
}

void labOfDeepColours(const std::uint16_t* rgb, std::size_t count, std::size_t stride, LabColour* lab)
{
    const double* linear = deepLinearLight();
    // The stride counts 16-bit values, not bytes: 3 for packed triples, 4 to skip a fourth
    // channel.
    for (std::size_t i = 0; i < count; ++i, rgb += stride) {
        const XyzColour xyz = linearRgbToXyz(linear[rgb[0]], linear[rgb[1]], linear[rgb[2]]);
        lab[i] = xyzToLab(xyz.X, xyz.Y, xyz.Z);
    }
}

void labOfPixels(const std::uint32_t* argb, std::size_t count, LabColour* lab)
{
    const double* linear = linearLight();
#if defined(__x86_64__)
    if (hasAvx2AndFma()) {
        labOfPixelBlocksAvx2(argb, count, linear, [lab](std::size_t i, double L, double a, double b) {
            lab[i] = LabColour{L, a, b};
        });
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i)
        lab[i] = pixelLab(argb[i], linear);
}

void labOfPixelsAsFloats(const std::uint32_t* argb, std::size_t count, float* L, float* a, float* b)
{
    const double* linear = linearLight();
#if defined(__x86_64__)
    if (hasAvx2AndFma()) {
        labOfPixelBlocksAvx2(argb, count, linear, [L, a, b](std::size_t i, double dL, double da, double db) {
            // Rounded only here, after the whole conversion in double, as in the scalar loop
            // below.
            L[i] = float(dL);
            a[i] = float(da);
            b[i] = float(db);
        });
        return;
    }
#endif
    for (std::size_t i = 0; i < count; ++i) {
        const LabColour lab = pixelLab(argb[i], linear);
        L[i] = float(lab.L);
        a[i] = float(lab.a);
        b[i] = float(lab.b);
    }
}
