#include "colour/ColourConversions.h"

#include "colour/CubeRootKernel.h"
#include "colour/LabConstants.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// IEC 61966-2-1 (sRGB) transfer function, forward (linear light to encoded).
double delinearise(double c)
{
    return c > 0.0031308 ? 1.055 * std::pow(c, 1.0 / 2.4) - 0.055 : 12.92 * c;
}

using namespace labconstants;

// The cube root's operations on plain doubles.
struct ScalarOps
{
    using V = double;
    static V set(double x) { return x; }
    static V add(V x, V y) { return x + y; }
    static V sub(V x, V y) { return x - y; }
    static V mul(V x, V y) { return x * y; }
    static V inverseCubeRootGuess(V t)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &t, sizeof bits);
        const std::uint64_t guess = std::uint64_t(cuberoot::GuessConstant - std::uint32_t(bits >> 32) / 3u) << 32;
        double y;
        std::memcpy(&y, &guess, sizeof y);
        return y;
    }
};

// t^(1/3) to within an ulp, by the same operations as the vector conversion
// of pixels (CubeRootKernel.h); beyond its range (hand-edited components far
// outside 0..1, infinity) by the C library.
double labF(double t)
{
    if (!(t > Epsilon))
        return Kappa * t + SixteenOver116;
    if (!(t <= cuberoot::CubeRootLimit))
        return std::cbrt(t);
    double root[1] = {t};
    cuberoot::cubeRoots<ScalarOps>(root);
    return root[0];
}

double labFInverse(double f)
{
    const double cube = f * f * f;
    return cube > Epsilon ? cube : (f - SixteenOver116) / Kappa;
}

// A NaN (from a NaN or infinite L*a*b* input) is taken as 0, so that every
// result lies in 0..1 as promised.
double clampAndRound(double c)
{
    if (!(c >= 0.0))
        return 0.0;
    if (c > 1.0)
        return 1.0;
    return roundToFourDecimals(c);
}

} // namespace

double roundToFourDecimals(double v)
{
    return std::floor(v * 10000.0 + 0.5) / 10000.0;
}

// IEC 61966-2-1 (sRGB) transfer function, inverse (encoded to linear light).
double srgbComponentToLinear(double c)
{
    return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
}

XyzColour rgbToXyz(const RgbColour& rgb)
{
    return linearRgbToXyz(srgbComponentToLinear(rgb.r) * 100.0, srgbComponentToLinear(rgb.g) * 100.0,
                          srgbComponentToLinear(rgb.b) * 100.0);
}

// The sRGB primaries' matrix to four decimals (IEC 61966-2-1 as commonly
// published), D65 white.
XyzColour linearRgbToXyz(double r, double g, double b)
{
    XyzColour xyz;
    xyz.X = 0.4124 * r + 0.3576 * g + 0.1805 * b;
    xyz.Y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    xyz.Z = 0.0193 * r + 0.1192 * g + 0.9505 * b;
    return xyz;
}

// CIE 15:2004 L*a*b*, with the classic rounded threshold and slope.
// Dividing by the white is a multiplication by its reciprocal, as in the
// vector conversion of pixels.
LabColour xyzToLab(double X, double Y, double Z)
{
    double f[3] = {X * (1.0 / WhiteX), Y * (1.0 / WhiteY), Z * (1.0 / WhiteZ)};
    const auto inRange = [](double t) { return t > Epsilon && t <= cuberoot::CubeRootLimit; };
    // The three cube roots side by side when all are in the kernel's range:
    // the same bits as one at a time, in about half the time.
    if (inRange(f[0]) && inRange(f[1]) && inRange(f[2])) {
        cuberoot::cubeRoots<ScalarOps>(f);
    } else {
        for (double& t : f)
            t = labF(t);
    }
    const double fx = f[0];
    const double fy = f[1];
    const double fz = f[2];
    LabColour lab;
    lab.L = 116.0 * fy - 16.0;
    lab.a = 500.0 * (fx - fy);
    lab.b = 200.0 * (fy - fz);
    return lab;
}

LabColour rgbToLab(const RgbColour& rgb)
{
    const XyzColour xyz = rgbToXyz(rgb);
    return xyzToLab(xyz.X, xyz.Y, xyz.Z);
}

XyzColour labToXyz(const LabColour& lab)
{
    const double fy = (lab.L + 16.0) / 116.0;
    const double fx = lab.a / 500.0 + fy;
    const double fz = fy - lab.b / 200.0;
    XyzColour xyz;
    xyz.X = labFInverse(fx) * WhiteX;
    xyz.Y = labFInverse(fy) * WhiteY;
    xyz.Z = labFInverse(fz) * WhiteZ;
    return xyz;
}

// The inverse four-decimal matrix, then the sRGB transfer function; results
// are clamped to 0..1 and rounded to four decimals.
RgbColour xyzToRgb(double X, double Y, double Z)
{
    const double x = X / 100.0;
    const double y = Y / 100.0;
    const double z = Z / 100.0;
    RgbColour rgb;
    rgb.r = clampAndRound(delinearise(3.2406 * x - 1.5372 * y - 0.4986 * z));
    rgb.g = clampAndRound(delinearise(-0.9689 * x + 1.8758 * y + 0.0415 * z));
    rgb.b = clampAndRound(delinearise(0.0557 * x - 0.204 * y + 1.057 * z));
    return rgb;
}

RgbColour labToRgb(const LabColour& lab)
{
    const XyzColour xyz = labToXyz(lab);
    return xyzToRgb(xyz.X, xyz.Y, xyz.Z);
}

// Rgb averages the squares of the encoded values (a root mean square), not
// linear light; Lab averages in L*a*b* and converts back.
RgbColour averageColours(QList<RgbColour> colours, ColourAveragingMode mode)
{
    const int n = colours.size();
    if (mode == ColourAveragingMode::Rgb) {
        if (n == 0)
            return RgbColour();
        double r = 0.0, g = 0.0, b = 0.0;
        for (const RgbColour& c : colours) {
            r += c.r * c.r;
            g += c.g * c.g;
            b += c.b * c.b;
        }
        return RgbColour{std::sqrt(r / n), std::sqrt(g / n), std::sqrt(b / n)};
    }

    LabColour mean;
    for (const RgbColour& c : colours) {
        const LabColour lab = rgbToLab(c);
        mean.L += lab.L;
        mean.a += lab.a;
        mean.b += lab.b;
    }
    if (n > 0) {
        mean.L /= n;
        mean.a /= n;
        mean.b /= n;
    }
    return labToRgb(mean);
}
