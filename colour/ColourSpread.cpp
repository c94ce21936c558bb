#include "colour/ColourSpread.h"

#include "colour/DeltaE2000.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

ColourSpread::ColourSpread(const LabColour& reference)
    : m_reference(reference)
    , m_bins(lastBin + 1, 0)
{
}

void ColourSpread::add(const LabColour& lab)
{
    addDifference(deltaE2000(lab, m_reference));
}

int ColourSpread::binOf(float deltaE)
{
    // NaN and anything beyond 100 fall in the last bin.
    const double scaled = double(deltaE) * binsPerUnit;
    const int bin = scaled >= 0.0 && scaled < lastBin ? int(std::lround(scaled)) : lastBin;
    return std::min(bin, lastBin);
}

void ColourSpread::merge(const ColourSpread& other)
{
    for (std::size_t i = 0; i < m_bins.size(); ++i)
        m_bins[i] += other.m_bins[i];
    m_count += other.m_count;
}

double ColourSpread::quantile(double fraction) const
{
    if (m_count == 0)
        return 0.0;
    // The rank (1-based) of the colour the fraction falls on.
    const std::int64_t rank
        = std::max<std::int64_t>(1, std::int64_t(std::ceil(std::clamp(fraction, 0.0, 1.0) * double(m_count))));
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < m_bins.size(); ++i) {
        seen += m_bins[i];
        if (seen >= rank)
            return double(i) / binsPerUnit;
    }
    return double(lastBin) / binsPerUnit;
}

SpreadFigures ColourSpread::figures() const
{
    return SpreadFigures{median(), percentile95(), m_count};
}

Uniformity uniformityOf(const SpreadFigures& spread)
{
    return uniformityOf(spread.percentile95);
}

Uniformity uniformityOf(double deltaE)
{
    if (deltaE < 1.0)
        return Uniformity::Uniform;
    if (deltaE < 3.0)
        return Uniformity::Textured;
    return Uniformity::Mixed;
}

QString uniformityWord(Uniformity uniformity)
{
    switch (uniformity) {
    case Uniformity::Uniform:
        return QCoreApplication::translate("ColourSpread", "uniform");
    case Uniformity::Textured:
        return QCoreApplication::translate("ColourSpread", "textured");
    case Uniformity::Mixed:
        break;
    }
    return QCoreApplication::translate("ColourSpread", "mixed");
}

double largestPairDifference(const QVector<LabColour>& colours)
{
    double largest = 0.0;
    for (int i = 0; i < colours.size(); ++i)
        for (int j = i + 1; j < colours.size(); ++j)
            largest = std::max(largest, double(deltaE2000(colours.at(i), colours.at(j))));
    return largest;
}
