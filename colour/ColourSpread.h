#ifndef TINTWISE_COLOUR_COLOURSPREAD_H
#define TINTWISE_COLOUR_COLOURSPREAD_H

#include "colour/ColourTypes.h"

#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

// The figures of a spread as a pick carries them to be shown: the median and
// 95th percentile of the differences (CIEDE2000, to two decimals) and how
// many colours they are of; all 0 when nothing was measured (a typed colour,
// the average of a multiple selection).
struct SpreadFigures
{
    double median = 0.0;
    double percentile95 = 0.0;
    std::int64_t count = 0;
};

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
    void addDifference(float deltaE) { addToBin(binOf(deltaE)); }
    // The bin a difference is counted in, and counting one colour in it: for
    // a caller that remembers the bins of colours it has seen.
    static int binOf(float deltaE);
    void addToBin(int bin, std::int64_t colours = 1)
    {
        m_bins[std::size_t(bin)] += colours;
        m_count += colours;
    }
    void merge(const ColourSpread& other);

    const LabColour& reference() const { return m_reference; }
    std::int64_t count() const { return m_count; }
    // The smallest difference (to two decimals) that at least fraction of the
    // colours do not exceed; 0 for no colours.
    double quantile(double fraction) const;
    double median() const { return quantile(0.5); }
    double percentile95() const { return quantile(0.95); }
    SpreadFigures figures() const;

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
// The word for an area is that of its 95th percentile: an area one pixel in
// ten of which is far from the mean is not uniform, whatever the rest does.
Uniformity uniformityOf(const SpreadFigures& spread);
QString uniformityWord(Uniformity uniformity);

// The largest CIEDE2000 difference between any two of colours; 0 for fewer
// than two.
double largestPairDifference(const QVector<LabColour>& colours);

#endif
