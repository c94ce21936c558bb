#ifndef TINTWISE_COLOUR_COLOURSPREAD_H
#define TINTWISE_COLOUR_COLOURSPREAD_H

#include "colour/ColourTypes.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

// How far many colours lie from one reference colour (an area's mean): the
// CIEDE2000 difference of each, counted in bins of 0.01 (the difference
// rounded to two decimals, as it is shown) up to 100, with every larger or
// undefined difference in the last bin. The median and the 95th percentile
// then come from the counts without holding or sorting the differences, and
// the spreads of an image's bands, summed on several threads, merge exactly.
class ColourSpread
{
public:
    static constexpr int binsPerUnit = 100;
    static constexpr int lastBin = 100 * binsPerUnit;

    explicit ColourSpread(const LabColour& reference = LabColour());

    void add(const LabColour& lab);
    void addDifference(float deltaE);
    void merge(const ColourSpread& other);

    const LabColour& reference() const { return m_reference; }
    std::int64_t count() const { return m_count; }
    // The smallest difference (to two decimals) that at least fraction of the
    // colours do not exceed; 0 for no colours.
    double quantile(double fraction) const;
    double median() const { return quantile(0.5); }
    double percentile95() const { return quantile(0.95); }

private:
    LabColour m_reference;
    std::int64_t m_count = 0;
    std::vector<std::int64_t> m_bins;
};

// The word for a spread (of an area around its mean, or the largest
// difference between the picks of a multiple selection): "uniform" below
// ΔE00 1, "textured" below 3, "mixed" from 3 on.
enum class Uniformity { Uniform, Textured, Mixed };
Uniformity uniformityOf(double deltaE);
QString uniformityWord(Uniformity uniformity);

// The largest CIEDE2000 difference between any two of colours; 0 for fewer
// than two.
double largestPairDifference(const QVector<LabColour>& colours);

#endif
