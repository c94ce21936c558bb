#ifndef TINTWISE_SAMPLE_MATCHADVICETEXT_H
#define TINTWISE_SAMPLE_MATCHADVICETEXT_H

#include "colour/MatchAdvice.h"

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
// How alike a pick's pixels (or the picks of a multiple selection) are, in
// the words of colour/ColourSpread; the median decides a pick's word.
QString spreadLine(double median, double percentile95);
QString pairSpreadLine(double largest, int picks);
// The note for a mixed area: "" unless deltaE is "mixed".
QString mixedNote(double deltaE, bool multipleSelection);

} // namespace MatchAdviceText

#endif
