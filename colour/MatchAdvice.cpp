#include "colour/MatchAdvice.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

// The terms of CIEDE2000 as in G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000
// color-difference formula: implementation notes, supplementary test data, and
// mathematical observations", Color Research & Application 30(1), 2005,
// equations (1) to (22), kL = kC = kH = 1. The inputs are rounded to float
// first and the intermediates kept in double, as deltaE2000() does, so the
// total agrees with the score a row shows. Colour 1 is the sample and colour 2
// the library colour, so that each difference is library minus sample.
namespace {

const double pi = 3.14159265358979323846;
const double pow25To7 = 6103515625.0;

double seventhPower(double x)
{
    const double x2 = x * x;
    const double x3 = x2 * x;
    return x3 * x3 * x;
}

double hueAngle(double b, double ap)
{
    double h = std::atan2(b, ap);
    if (h < 0.0)
        h += 2.0 * pi;
    return h;
}

} // namespace

double DeltaE2000Terms::total() const
{
    return std::sqrt(std::max(0.0, lightness * lightness + chroma * chroma + hue * hue + rotation));
}

DeltaE2000Terms deltaE2000Terms(const LabColour& library, const LabColour& sample)
{
    // The steps of deltaE2000(), which the row's score comes from, in its
    // form: the half turn decided by the cross product, and the mean hue not
    // reduced after it (see DeltaE2000.cpp).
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
    const double h1p = hueAngle(b1, a1p);
    const double h2p = hueAngle(b2, a2p);

    const double dh = h2p - h1p;
    const double cross = a1p * b2 - b1 * a2p;
    const bool turn = std::fabs(dh) > pi / 2.0 && (dh > 0.0 ? cross < 0.0 : cross > 0.0);
    double H = (h1p + h2p) / 2.0;
    if (turn)
        H += pi;
    const double dLp = L2 - L1;
    const double dCp = C2p - C1p;
    const double sinHalf = std::sin(dh / 2.0);
    const double dHp = 2.0 * std::sqrt(C1p * C2p) * (turn ? -sinHalf : sinHalf);

    const double Lm = (L1 + L2) / 2.0;
    const double Lm50sq = (Lm - 50.0) * (Lm - 50.0);
    const double SL = 1.0 + 0.015 * Lm50sq / std::sqrt(20.0 + Lm50sq);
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
    const double hOffset = (H / deg - 275.0) / 25.0;
    const double RT = -RC * std::sin((pi / 3.0) * std::exp(-hOffset * hOffset));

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

DifferenceDegree differenceDegree(double term)
{
    const double size = std::fabs(term);
    if (!(size >= 0.5))
        return DifferenceDegree::None;
    if (size < 1.5)
        return DifferenceDegree::Slight;
    if (size < 3.0)
        return DifferenceDegree::Little;
    return DifferenceDegree::Clear;
}

HueNeighbour hueTurnTowards(double fromHue, double turn)
{
    // Decided at the middle of the turn, so that a turn that crosses an axis
    // names the side it ends on, and one that ends on an axis the side it
    // came from.
    double h = std::fmod(fromHue + turn / 2.0, 360.0);
    if (h < 0.0)
        h += 360.0;
    // The axis index (0 red, 1 yellow, 2 green, 3 blue) of the next axis
    // strictly beyond h in the direction of the turn.
    const int step = turn >= 0.0 ? int(std::floor(h / 90.0)) + 1 : int(std::ceil(h / 90.0)) - 1;
    return HueNeighbour(((step % 4) + 4) % 4);
}

namespace {

QString degreeWord(DifferenceDegree degree)
{
    switch (degree) {
    case DifferenceDegree::Slight:
        return QCoreApplication::translate("MatchAdvice", "slightly");
    case DifferenceDegree::Little:
        return QCoreApplication::translate("MatchAdvice", "a little");
    case DifferenceDegree::Clear:
        return QCoreApplication::translate("MatchAdvice", "clearly");
    case DifferenceDegree::None:
        break;
    }
    return QString();
}

QString hueWord(HueNeighbour neighbour)
{
    switch (neighbour) {
    case HueNeighbour::Red:
        return QCoreApplication::translate("MatchAdvice", "redder");
    case HueNeighbour::Yellow:
        return QCoreApplication::translate("MatchAdvice", "more yellow");
    case HueNeighbour::Green:
        return QCoreApplication::translate("MatchAdvice", "greener");
    case HueNeighbour::Blue:
        return QCoreApplication::translate("MatchAdvice", "bluer");
    }
    return QString();
}

} // namespace

QString matchAdvice(const DeltaE2000Terms& terms)
{
    QStringList parts;
    const auto add = [&parts](double term, const QString& word) {
        const DifferenceDegree degree = differenceDegree(term);
        if (degree != DifferenceDegree::None)
            parts << degreeWord(degree) + QLatin1Char(' ') + word;
    };
    add(terms.lightness, terms.lightness > 0 ? QCoreApplication::translate("MatchAdvice", "lighter")
                                             : QCoreApplication::translate("MatchAdvice", "darker"));
    add(terms.chroma, terms.chroma > 0 ? QCoreApplication::translate("MatchAdvice", "more saturated")
                                       : QCoreApplication::translate("MatchAdvice", "less saturated"));
    // The hue turn from the sample's hue to the library colour's, signed the
    // short way round the circle.
    double turn = terms.libraryHue - terms.sampleHue;
    if (turn > 180.0)
        turn -= 360.0;
    else if (turn < -180.0)
        turn += 360.0;
    add(terms.hue, hueWord(hueTurnTowards(terms.sampleHue, turn)));
    if (parts.isEmpty())
        return QCoreApplication::translate("MatchAdvice", "no visible difference");
    return parts.join(QStringLiteral(", "));
}
