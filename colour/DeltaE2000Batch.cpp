#include "colour/DeltaE2000Batch.h"

#include "colour/DeltaE2000.h"

void deltaE2000Batch(const LabArrays& entries, std::size_t begin, std::size_t end, const LabColour& sample,
                     float* out)
{
    for (std::size_t i = begin; i < end; ++i)
        out[i - begin] = deltaE2000(entries.at(i), sample);
}
