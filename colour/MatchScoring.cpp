#include "colour/MatchScoring.h"

#include <QCoreApplication>

namespace {

struct BandTexts
{
    QString shortText[4];
    QString longText[4];
    bool built = false;
};

BandTexts& bandTexts()
{
    static BandTexts texts;
    return texts;
}

// A NaN difference (from a NaN component in a hand-edited table) is no match
// at all: it counts as the largest difference, 100.
float clampDifference(float d)
{
    if (d < 0.0f)
        return 0.0f;
    if (!(d <= 100.0f))
        return 100.0f;
    return d;
}

int bandIndex(MatchBand band)
{
    return static_cast<int>(band);
}

} // namespace

void initMatchBandTexts()
{
    BandTexts& t = bandTexts();
    t.shortText[0] = QCoreApplication::translate("MatchScoring", "Visually identical");
    t.shortText[1] = QCoreApplication::translate("MatchScoring", "Visually similar");
    t.shortText[2] = QCoreApplication::translate("MatchScoring", "Noticeably different");
    t.shortText[3] = QCoreApplication::translate("MatchScoring", "Significantly Different");
    t.longText[0] = QCoreApplication::translate(
        "MatchScoring", "Visually identical - colours appear identical to the human eye");
    t.longText[1] = QCoreApplication::translate(
        "MatchScoring",
        "Visually similar - colour differences only perceptible through close observation");
    t.longText[2] = QCoreApplication::translate(
        "MatchScoring", "Noticeably different - colour differences are apparent at a glance");
    t.longText[3] = QCoreApplication::translate(
        "MatchScoring", "Significantly Different - colours are clearly different");
    t.built = true;
}

QString matchBandShortText(MatchBand band)
{
    if (!bandTexts().built)
        initMatchBandTexts();
    return bandTexts().shortText[bandIndex(band)];
}

QString matchBandLongText(MatchBand band)
{
    if (!bandTexts().built)
        initMatchBandTexts();
    return bandTexts().longText[bandIndex(band)];
}

// A piecewise linear curve; the slope 3.33 (not 10/3) leaves steps of 0.01 at 6
// and 0.02 at 12, which published scores carry, so it stays.
float matchPercent(float d)
{
    d = clampDifference(d);
    float loss;
    if (d < 1.0f)
        loss = d;
    else if (d < 2.0f)
        loss = 1.0f + 4.0f * (d - 1.0f);
    else if (d < 3.0f)
        loss = 5.0f + 5.0f * (d - 2.0f);
    else if (d < 6.0f)
        loss = 10.0f + 3.33f * (d - 3.0f);
    else if (d < 12.0f)
        loss = 20.0f + 3.33f * (d - 6.0f);
    else
        loss = 40.0f + 0.68f * (d - 12.0f);
    return 100.0f - loss;
}

MatchBand matchBand(float d)
{
    d = clampDifference(d);
    if (d < 1.0f)
        return MatchBand::Identical;
    if (d < 2.0f)
        return MatchBand::Similar;
    if (d < 10.0f)
        return MatchBand::Noticeable;
    return MatchBand::Significant;
}

QString matchResultText(float d, MatchUnits units)
{
    QString score;
    if (units == MatchUnits::Percent)
        score = QCoreApplication::translate("MatchScoring", "%1% match")
                    .arg(static_cast<double>(matchPercent(d)), 0, 'f', 0);
    else
        score = QCoreApplication::translate("MatchScoring", "\u0394E:%1")
                    .arg(static_cast<double>(clampDifference(d)), 0, 'f', 1);
    return QCoreApplication::translate("MatchScoring", "%1\n%2")
        .arg(matchBandShortText(matchBand(d)), score);
}

bool isResultListed(int index, float d, int minimumCount)
{
    return index < minimumCount || (d < 2.5f && index <= 31);
}
