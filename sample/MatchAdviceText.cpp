#include "sample/MatchAdviceText.h"

#include <QCoreApplication>

#include <cmath>

namespace MatchAdviceText {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("MatchAdviceText", text);
}

QString figure(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

QString signedTerm(double term)
{
    // Rounded first, so that -0.001 shows as +0.00 rather than −0.00.
    const double shown = std::round(term * 100.0) / 100.0;
    return (shown < 0 ? QString(QChar(0x2212)) : QStringLiteral("+")) + figure(std::abs(shown));
}

QString termsLine(const DeltaE2000Terms& terms)
{
    return tr("ΔL′/S_L %1   ΔC′/S_C %2   ΔH′/S_H %3")
        .arg(signedTerm(terms.lightness), signedTerm(terms.chroma), signedTerm(terms.hue));
}

QString adviceLine(const DeltaE2000Terms& terms)
{
    return tr("Compared with the sample: %1.").arg(matchAdvice(terms));
}

QString spreadLine(const SpreadFigures& spread)
{
    if (spread.count <= 0)
        return QString();
    return tr("Pixels: ΔE00 %1 median, %2 at 95%: %3")
        .arg(figure(spread.median), figure(spread.percentile95), uniformityWord(uniformityOf(spread)));
}

QString spreadShort(const SpreadFigures& spread)
{
    if (spread.count <= 0)
        return QString();
    return tr("%1 (ΔE00 %2 / %3)")
        .arg(uniformityWord(uniformityOf(spread)), figure(spread.median), figure(spread.percentile95));
}

QString pairSpreadLine(double largest, int picks)
{
    if (picks < 2)
        return QString();
    return tr("Picks differ by up to ΔE00 %1: %2").arg(figure(largest), uniformityWord(uniformityOf(largest)));
}

QString pairSpreadShort(double largest, int picks)
{
    if (picks < 2)
        return QString();
    return tr("picks: %1 (ΔE00 up to %2)").arg(uniformityWord(uniformityOf(largest)), figure(largest));
}

QString mixedNote(Uniformity uniformity, SelectionMode mode)
{
    if (uniformity != Uniformity::Mixed)
        return QString();
    return mode == SelectionMode::Multiple ? tr("The picks are mixed: their average may match no colour among them.")
                             : tr("The area is mixed: its average may match no colour in it.");
}

} // namespace MatchAdviceText
