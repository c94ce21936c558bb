#ifndef TINTWISE_COLOUR_DELTAE2000BATCH_H
#define TINTWISE_COLOUR_DELTAE2000BATCH_H

#include "colour/ColourTypes.h"
#include "colour/LabArrays.h"

#include <cstddef>

// deltaE2000(entry i, sample) for the entries begin <= i < end, written to
// out[i - begin]. The same differences as deltaE2000 gives one pair at a time
// (to within 1e-4; in practice to the last bit), NaN included.
void deltaE2000Batch(const LabArrays& entries, std::size_t begin, std::size_t end, const LabColour& sample,
                     float* out);

#endif
