#ifndef TINTWISE_SAMPLE_MATCHADVICETEXT_H
#define TINTWISE_SAMPLE_MATCHADVICETEXT_H

#include "colour/ColourSpread.h"
#include "colour/MatchAdvice.h"
#include "sample/PickModes.h"

#include <QString>

// The texts the Sample and Match page shows of how a library colour differs
// from the sample (colour/MatchAdvice gives the figures and the words).
namespace MatchAdviceText {

// One signed term to two decimals, with a real minus sign: "+1.20", "−0.35".
QString signedTerm(double term);
// "ΔL′/S_L +0.52  ΔC′/S_C −3.10  ΔH′/S_H +1.20" (library colour minus sample).
QString termsLine(const DeltaE2000Terms& terms);
// The sentence as the page shows it: "Compared with the sample: a little
// lighter, clearly less saturated."
QString adviceLine(const DeltaE2000Terms& terms);
// How far a pick's pixels lie from their mean, in the words of
// colour/ColourSpread (its 95th percentile decides the word), short enough
// for the details line at 1024x600: "Pixels: ΔE00 0.42 median, 1.30 at 95%:
// textured"; empty for a colour that is no image area.
QString spreadLine(const SpreadFigures& spread);
// The same beside the values, short: "textured (ΔE00 0.42 / 1.30)".
QString spreadShort(const SpreadFigures& spread);
// The picks of a multiple selection: "Picks differ by up to ΔE00 4.20:
// mixed", and short "picks: mixed (ΔE00 up to 4.20)"; empty for fewer than two.
QString pairSpreadLine(double largest, int picks);
QString pairSpreadShort(double largest, int picks);
// The note for a mixed area or set of picks: empty unless it is "mixed".
QString mixedNote(Uniformity uniformity, SelectionMode mode);

} // namespace MatchAdviceText

#endif
