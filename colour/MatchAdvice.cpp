#include "colour/MatchAdvice.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>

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
