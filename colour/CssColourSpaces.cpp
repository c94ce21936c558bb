#include "colour/CssColourSpaces.h"

#include <cmath>

namespace {

using Matrix = double[3][3];

void multiply(const Matrix& m, const double in[3], double out[3])
{
    for (int row = 0; row < 3; ++row)
        out[row] = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
}

// CSS Color 4, section 18: D50_to_D65 and D65_to_D50 (Bradford).
constexpr Matrix D50ToD65 = {
    {0.955473421488075, -0.02309845494876471, 0.06325924320057072},
    {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
    {0.012314014864481998, -0.020507649298898964, 1.330365926242124},
};
constexpr Matrix D65ToD50 = {
    {1.0479297925449969, 0.022946870601609652, -0.05019226628920524},
    {0.02962780877005599, 0.9904344267538799, -0.017073799063418826},
    {-0.009243040646204504, 0.015055191490298152, 0.7518742814281371},
};

// CSS Color 4's D50 white from its chromaticity (x 0.3457, y 0.3585), Y = 1.
constexpr double D50White[3] = {0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// CIE 15:2004 with the exact constants CSS uses.
constexpr double Epsilon = 216.0 / 24389.0;
constexpr double Kappa = 24389.0 / 27.0;

// CSS Color 4, section 18: XYZ_to_OKLab and OKLab_to_XYZ.
constexpr Matrix XyzToLms = {
    {0.8190224379967030, 0.3619062600528904, -0.1288737815209879},
    {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
    {0.0481771893596242, 0.2642395317527308, 0.6335478284694309},
};
constexpr Matrix LmsToOklab = {
    {0.2104542683093140, 0.7936177747023054, -0.0040720430116193},
    {1.9779985324311684, -2.4285922420485799, 0.4505937096174110},
    {0.0259040424655478, 0.7827717124575296, -0.8086757549230774},
};
constexpr Matrix OklabToLms = {
    {1.0, 0.3963377773761749, 0.2158037573099136},
    {1.0, -0.1055613458156586, -0.0638541728258133},
    {1.0, -0.0894841775298119, -1.2914855480194092},
};
constexpr Matrix LmsToXyz = {
    {1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
    {-0.0405757452148008, 1.1122868032803170, -0.0717110580655164},
    {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816},
};

XyzColour fromUnitScale(const double xyz[3])
{
    return XyzColour{xyz[0] * 100.0, xyz[1] * 100.0, xyz[2] * 100.0};
}

double hueToChannel(double n, double hue, double saturation, double lightness)
{
    const double k = std::fmod(n + hue / 30.0, 12.0);
    const double a = saturation * std::fmin(lightness, 1.0 - lightness);
    return lightness - a * std::fmax(-1.0, std::fmin(std::fmin(k - 3.0, 9.0 - k), 1.0));
}

double normalisedHue(double hueDegrees)
{
    if (!std::isfinite(hueDegrees))
        return 0.0;
    double h = std::fmod(hueDegrees, 360.0);
    if (h < 0.0)
        h += 360.0;
    return h;
}

} // namespace

XyzColour labD50ToXyzD65(const LabColour& lab)
{
    // CSS Color 4, Lab_to_XYZ
    const double f1 = (lab.L + 16.0) / 116.0;
    const double f0 = lab.a / 500.0 + f1;
    const double f2 = f1 - lab.b / 200.0;
    const double x = f0 * f0 * f0 > Epsilon ? f0 * f0 * f0 : (116.0 * f0 - 16.0) / Kappa;
    const double y = lab.L > Kappa * Epsilon ? f1 * f1 * f1 : lab.L / Kappa;
    const double z = f2 * f2 * f2 > Epsilon ? f2 * f2 * f2 : (116.0 * f2 - 16.0) / Kappa;
    const double d50[3] = {x * D50White[0], y * D50White[1], z * D50White[2]};
    double d65[3];
    multiply(D50ToD65, d50, d65);
    return fromUnitScale(d65);
}

LabColour xyzD65ToLabD50(const XyzColour& xyz)
{
    // CSS Color 4, XYZ_to_Lab after D65_to_D50
    const double d65[3] = {xyz.X / 100.0, xyz.Y / 100.0, xyz.Z / 100.0};
    double d50[3];
    multiply(D65ToD50, d65, d50);
    double f[3];
    for (int i = 0; i < 3; ++i) {
        const double t = d50[i] / D50White[i];
        f[i] = t > Epsilon ? std::cbrt(t) : (Kappa * t + 16.0) / 116.0;
    }
    return LabColour{116.0 * f[1] - 16.0, 500.0 * (f[0] - f[1]), 200.0 * (f[1] - f[2])};
}

XyzColour oklabToXyzD65(const OklabColour& oklab)
{
    const double in[3] = {oklab.L, oklab.a, oklab.b};
    double lms[3];
    multiply(OklabToLms, in, lms);
    for (double& c : lms)
        c = c * c * c;
    double xyz[3];
    multiply(LmsToXyz, lms, xyz);
    return fromUnitScale(xyz);
}

OklabColour xyzD65ToOklab(const XyzColour& xyz)
{
    const double in[3] = {xyz.X / 100.0, xyz.Y / 100.0, xyz.Z / 100.0};
    double lms[3];
    multiply(XyzToLms, in, lms);
    for (double& c : lms)
        c = std::cbrt(c);
    double out[3];
    multiply(LmsToOklab, lms, out);
    return OklabColour{out[0], out[1], out[2]};
}

void polarToCartesian(double chroma, double hueDegrees, double* a, double* b)
{
    const double radians = normalisedHue(hueDegrees) * M_PI / 180.0;
    *a = chroma * std::cos(radians);
    *b = chroma * std::sin(radians);
}

RgbColour hslToRgb(double hueDegrees, double saturation, double lightness)
{
    const double h = normalisedHue(hueDegrees);
    return RgbColour{hueToChannel(0.0, h, saturation, lightness), hueToChannel(8.0, h, saturation, lightness),
                     hueToChannel(4.0, h, saturation, lightness)};
}

RgbColour hsbToRgb(double hueDegrees, double saturation, double brightness)
{
    const double h = normalisedHue(hueDegrees) / 60.0;
    const int sector = int(h) % 6;
    const double f = h - std::floor(h);
    const double v = brightness;
    const double p = v * (1.0 - saturation);
    const double q = v * (1.0 - saturation * f);
    const double t = v * (1.0 - saturation * (1.0 - f));
    switch (sector) {
    case 0:
        return RgbColour{v, t, p};
    case 1:
        return RgbColour{q, v, p};
    case 2:
        return RgbColour{p, v, t};
    case 3:
        return RgbColour{p, q, v};
    case 4:
        return RgbColour{t, p, v};
    default:
        return RgbColour{v, p, q};
    }
}

RgbColour naiveCmykToRgb(double c, double m, double y, double k)
{
    return RgbColour{(1.0 - c) * (1.0 - k), (1.0 - m) * (1.0 - k), (1.0 - y) * (1.0 - k)};
}
