#include "colour/DeltaE2000.h"

#include <algorithm>
#include <cmath>

// CIEDE2000: G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000 color-difference
// formula: implementation notes, supplementary test data, and mathematical
// observations", Color Research & Application 30(1), 2005. kL = kC = kH = 1.
//
// The inputs are rounded to float first (scores are single precision);
// intermediates are kept in double and the result is rounded to float.
//
// Two departures in form, not in value, from the paper's text:
// - The mean hue is not reduced below 2 pi after the half turn; only the
//   rotation term sees the difference (T is periodic in 2 pi), and it stays
//   far below the fourth decimal.
// - Whether the hues lie more than pi apart is decided from the sign of the
//   cross product of the two (a', b') vectors rather than by comparing
//   h2' - h1' with pi. For exactly opposite hues (pairs 10 and 14 of the paper)
//   the difference of the two rounded angles lands a bit either side of pi and
//   would flip the branch; the cross product of exactly opposite float inputs
//   is exactly zero, so they take the paper's branch (no turn) in either order.
namespace {

// x^7 by multiplication: std::pow costs as much as the rest of a step.
double seventhPower(double x)
{
    const double x2 = x * x;
    const double x3 = x2 * x;
    return x3 * x3 * x;
}

} // namespace

// Colour 1 is the sample and colour 2 the library colour, so that each
// difference is library minus sample.
DeltaE2000Terms deltaE2000Terms(const LabColour& library, const LabColour& sample)
{
    const double pi = 3.14159265358979323846;
    const double pow25To7 = static_cast<double>(6103515625.0f);

    const double L1 = static_cast<float>(sample.L);
    const double a1 = static_cast<float>(sample.a);
    const double b1 = static_cast<float>(sample.b);
    const double L2 = static_cast<float>(library.L);
    const double a2 = static_cast<float>(library.a);
    const double b2 = static_cast<float>(library.b);

    const double C1 = std::sqrt(a1 * a1 + b1 * b1);
    const double C2 = std::sqrt(a2 * a2 + b2 * b2);
    const double Cm = (C1 + C2) / 2.0;
    const double Cm7 = seventhPower(Cm);
    const double G = 0.5 * (1.0 - std::sqrt(Cm7 / (Cm7 + pow25To7)));

    const double a1p = (1.0 + G) * a1;
    const double a2p = (1.0 + G) * a2;
    const double C1p = std::sqrt(a1p * a1p + b1 * b1);
    const double C2p = std::sqrt(a2p * a2p + b2 * b2);

    double h1p = std::atan2(b1, a1p);
    double h2p = std::atan2(b2, a2p);
    if (h1p < 0.0)
        h1p += 2.0 * pi;
    if (h2p < 0.0)
        h2p += 2.0 * pi;

    // |h2' - h1'| > pi exactly when the hue difference and the sine of it
    // (the cross product, C1' C2' sin(h2' - h1')) have opposite signs; below a
    // quarter turn of difference the hues are never more than pi apart, which
    // keeps nearly equal hues out of the sign test. A grey (C' = 0) has a zero
    // cross product and takes no turn; its hue term is zero either way.
    const double dh = h2p - h1p;
    const double cross = a1p * b2 - b1 * a2p;
    const bool turn = std::fabs(dh) > pi / 2.0 && (dh > 0.0 ? cross < 0.0 : cross > 0.0);
    double H = (h1p + h2p) / 2.0;
    if (turn)
        H += pi;

    // sin(dh / 2 + pi) = -sin(dh / 2): negating keeps the value exactly odd in
    // the argument order.
    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    const double sinHalf = std::sin(dh / 2.0);
    const double dHp = 2.0 * std::sqrt(C1p * C2p) * (turn ? -sinHalf : sinHalf);

    const double Lm = (L1 + L2) / 2.0;
    const double Lm50sq = (Lm - 50.0) * (Lm - 50.0);
    const double SL = 1.0 + 0.015 * Lm50sq / std::sqrt(20.0 + Lm50sq);

    // T = 1 - 0.17 cos(H - 30) + 0.24 cos(2H) + 0.32 cos(3H + 6) - 0.20 cos(4H - 63)
    // (degrees), the multiple angles taken from cos H and sin H by the angle
    // sum formulas: one sine and cosine instead of four cosines.
    const double deg = pi / 180.0;
    const double c1 = std::cos(H);
    const double s1 = std::sin(H);
    const double c2 = 2.0 * c1 * c1 - 1.0;
    const double s2 = 2.0 * s1 * c1;
    const double c3 = c2 * c1 - s2 * s1;
    const double s3 = s2 * c1 + c2 * s1;
    const double c4 = c2 * c2 - s2 * s2;
    const double s4 = 2.0 * s2 * c2;
    const double T = 1.0 - 0.17 * (c1 * std::cos(30.0 * deg) + s1 * std::sin(30.0 * deg)) + 0.24 * c2
                     + 0.32 * (c3 * std::cos(6.0 * deg) - s3 * std::sin(6.0 * deg))
                     - 0.20 * (c4 * std::cos(63.0 * deg) + s4 * std::sin(63.0 * deg));
    const double SC = 1.0 + 0.0225 * (C1p + C2p);
    const double SH = 1.0 + 0.0075 * (C1p + C2p) * T;

    const double Cmp = (C1p + C2p) / 2.0;
    const double Cmp7 = seventhPower(Cmp);
    const double RC = 2.0 * std::sqrt(Cmp7 / (Cmp7 + pow25To7));
    const double hDeg = H / deg;
    const double hOffset = (hDeg - 275.0) / 25.0;
    const double twoDTheta = (pi / 3.0) * std::exp(-hOffset * hOffset);
    const double RT = -RC * std::sin(twoDTheta);

    DeltaE2000Terms terms;
    terms.lightness = dLp / SL;
    terms.chroma = dCp / SC;
    terms.hue = dHp / SH;
    terms.rotation = RT * terms.chroma * terms.hue;
    terms.sampleHue = h1p / deg;
    terms.libraryHue = h2p / deg;
    terms.sampleChroma = C1p;
    terms.libraryChroma = C2p;
    return terms;
}

double DeltaE2000Terms::total() const
{
    return std::sqrt(std::max(0.0, lightness * lightness + chroma * chroma + hue * hue + rotation));
}

// The terms with the entry as colour 1, as the vector kernels take the pair;
// the formula is symmetric, so the order only signs the terms. Not total(): a
// pair without a value must give NaN.
float deltaE2000(const LabColour& entry, const LabColour& sample)
{
    const DeltaE2000Terms t = deltaE2000Terms(sample, entry);
    return static_cast<float>(std::sqrt(t.lightness * t.lightness + t.chroma * t.chroma + t.hue * t.hue + t.rotation));
}
