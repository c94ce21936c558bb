#ifndef TINTWISE_COLOUR_MATCHSCORING_H
#define TINTWISE_COLOUR_MATCHSCORING_H

#include "colour/ColourTypes.h"

#include <QString>

// Stored as the boolean setting "Colour/rgbDifference": true means Percent.
enum class MatchUnits { Percent, DeltaE };

inline MatchUnits matchUnitsFromSetting(bool rgbDifference)
{
    return rgbDifference ? MatchUnits::Percent : MatchUnits::DeltaE;
}

enum class MatchBand { Identical = 0, Similar = 1, Noticeable = 2, Significant = 3 };

// One scored library entry; name, colour and lab are copies of the entry.
struct MatchResult
{
    QString name;
    RgbColour colour;
    LabColour lab;
    float deltaE = 0.0f;
};

// 100 - d below 1, falling piecewise to 0.16 at d = 100. Both clamp d to
// 0..100 first; a NaN (from a NaN component in a hand-edited table) counts as
// 100, no match.
float matchPercent(float d);
MatchBand matchBand(float d);

// Builds the eight band texts through tr(); called once at start-up. The text
// functions below build them on first use when start-up has not.
void initMatchBandTexts();
QString matchBandShortText(MatchBand band);
QString matchBandLongText(MatchBand band);

// "<short band text>\n<score>", the score "93% match" or "ΔE:2.4".
QString matchResultText(float d, MatchUnits units);

// The listing rule: result i (0-based, sorted by d) is listed while
// i < minimumCount, or d < 2.5 and i <= 31; listing stops at the first that is not.
bool isResultListed(int index, float d, int minimumCount);

#endif
