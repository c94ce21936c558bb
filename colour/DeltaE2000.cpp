#include "colour/DeltaE2000.h"

#include <cmath>

// CIEDE2000: G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000 color-difference
// formula: implementation notes, supplementary test data, and mathematical
// observations", Color Research & Application 30(1), 2005. kL = kC = kH = 1.
//
// The inputs are rounded to float first (scores are single precision);
// intermediates are kept in double and the result is rounded to float.
float deltaE2000(const LabColour& entry, const LabColour& sample)
{
    const double pi = 3.14159265358979323846;
    const double pow25To7 = static_cast<double>(6103515625.0f);

    const double L1 = static_cast<float>(entry.L);
    const double a1 = static_cast<float>(entry.a);
    const double b1 = static_cast<float>(entry.b);
    const double L2 = static_cast<float>(sample.L);
    const double a2 = static_cast<float>(sample.a);
    const double b2 = static_cast<float>(sample.b);

    const double C1 = std::sqrt(a1 * a1 + b1 * b1);
    const double C2 = std::sqrt(a2 * a2 + b2 * b2);
    const double Cm = (C1 + C2) / 2.0;
    const double Cm7 = std::pow(Cm, 7.0);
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

    const double dh = h2p - h1p;
    double q = dh / 2.0;
    double H = (h1p + h2p) / 2.0;
    if (std::fabs(dh) > pi) {
        q += pi;
        H += pi;
    }

    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    const double dHp = 2.0 * std::sqrt(C1p * C2p) * std::sin(q);

    const double Lm = (L1 + L2) / 2.0;
    const double Lm50sq = (Lm - 50.0) * (Lm - 50.0);
    const double SL = 1.0 + 0.015 * Lm50sq / std::sqrt(20.0 + Lm50sq);

    const double deg = pi / 180.0;
    const double T = 1.0 - 0.17 * std::cos(H - 30.0 * deg) + 0.24 * std::cos(2.0 * H)
                     + 0.32 * std::cos(3.0 * H + 6.0 * deg) - 0.20 * std::cos(4.0 * H - 63.0 * deg);
    const double SC = 1.0 + 0.0225 * (C1p + C2p);
    const double SH = 1.0 + 0.0075 * (C1p + C2p) * T;

    const double Cmp = (C1p + C2p) / 2.0;
    const double Cmp7 = std::pow(Cmp, 7.0);
    const double RC = 2.0 * std::sqrt(Cmp7 / (Cmp7 + pow25To7));
    const double hDeg = H / deg;
    const double twoDTheta = (pi / 3.0) * std::exp(-((hDeg - 275.0) / 25.0) * ((hDeg - 275.0) / 25.0));
    const double RT = -RC * std::sin(twoDTheta);

    const double tL = dLp / SL;
    const double tC = dCp / SC;
    const double tH = dHp / SH;
    return static_cast<float>(std::sqrt(tL * tL + tC * tC + tH * tH + RT * tC * tH));
}
