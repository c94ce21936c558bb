#include "colour/ColourFormat.h"

#include "colour/ColourConversions.h"

#include <QColor>

#include <cmath>

namespace {

QString decimalText(double c, int decimals)
{
    return QString::number(roundToFourDecimals(c), 'f', decimals);
}

QString componentText(double c, int decimals, bool forceDecimal, int rgbFormat)
{
    if (forceDecimal || rgbFormat == static_cast<int>(RgbDisplayFormat::Decimal))
        return decimalText(c, decimals);
    const int n = eightBitValue(c);
    if (rgbFormat == static_cast<int>(RgbDisplayFormat::Integer))
        return QString::number(n);
    return QStringLiteral("0x%1").arg(n, 2, 16, QLatin1Char('0'));
}

// QColor::fromRgbF rejects a component outside 0..1 and gives an invalid
// colour, named "#000000". A hand-edited value is held to 0..1 instead (NaN to
// 0), so its swatch shows the nearest colour rather than black.
double swatchComponent(double c)
{
    if (!(c > 0.0))
        return 0.0;
    if (c > 1.0)
        return 1.0;
    return c;
}

} // namespace

// A component that lies just below a step shows that step: writing v / 255
// with four decimals moves it at most 0.0128 of a step (0.7843 is 199.9965),
// and the L*a*b* round trip of every 8-bit colour, four decimals included, at
// most 0.039 (white comes back as 0.9999, 254.97). Anything further below a
// step lies truly between two and is truncated (0.5 is 127.5: 127).
constexpr double StepTolerance = 0.05;

int eightBitValue(double c)
{
    const double scaled = std::floor(c * 255.0 + StepTolerance);
    if (!(scaled > 0.0))
        return 0;
    if (scaled > 255.0)
        return 255;
    return static_cast<int>(scaled);
}


ColourComponentTexts formatRgbComponents(const RgbColour& colour, int decimals, bool forceDecimal,
                                         int rgbFormat)
{
    return {componentText(colour.r, decimals, forceDecimal, rgbFormat),
            componentText(colour.g, decimals, forceDecimal, rgbFormat),
            componentText(colour.b, decimals, forceDecimal, rgbFormat)};
}

ColourComponentTexts formatLabComponents(const RgbColour& colour, int decimals)
{
    return formatLabValues(rgbToLab(colour), decimals);
}

ColourComponentTexts formatLabValues(const LabColour& lab, int decimals)
{
    return {QString::number(lab.L, 'f', decimals), QString::number(lab.a, 'f', decimals),
            QString::number(lab.b, 'f', decimals)};
}

QString eightBitHexText(const RgbColour& colour)
{
    const auto hex = [](double c) { return QStringLiteral("%1").arg(eightBitValue(c), 2, 16, QLatin1Char('0')); };
    return QLatin1Char('#') + hex(colour.r) + hex(colour.g) + hex(colour.b);
}

QString colourName(const RgbColour& colour)
{
    return QColor::fromRgbF(swatchComponent(colour.r), swatchComponent(colour.g),
                            swatchComponent(colour.b), 1.0)
        .name();
}
