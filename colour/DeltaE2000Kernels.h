#ifndef TINTWISE_COLOUR_DELTAE2000KERNELS_H
#define TINTWISE_COLOUR_DELTAE2000KERNELS_H

#include "colour/ColourTypes.h"

#include <cstddef>
#include <vector>

// The builds of the CIEDE2000 kernel (DeltaE2000Kernel.h) for the instruction
// sets of this processor family, and the choice among them at run time.
namespace deltae2000kernels {

// out[i] = deltaE2000(entry i, sample) for i < count, the entries given by
// their L*, a* and b* arrays; count is a multiple of KernelStep.
using Kernel = void (*)(const float* L, const float* a, const float* b, std::size_t count, const LabColour& sample,
                        float* out);
constexpr std::size_t KernelStep = 8;

struct NamedKernel
{
    const char* name;
    Kernel kernel;
};

// Every build this processor can run, the best first; tests compare each
// with deltaE2000().
const std::vector<NamedKernel>& available();
// The first of available(), chosen once.
Kernel best();

#if defined(__x86_64__)
// The x86-64 baseline: SSE2, two lanes.
void sse2(const float* L, const float* a, const float* b, std::size_t count, const LabColour& sample, float* out);
// Built with -mavx2 -mfma, four lanes; only for a processor that has both.
void avx2(const float* L, const float* a, const float* b, std::size_t count, const LabColour& sample, float* out);
// Built with -mavx512f -mavx512dq, eight lanes; only for a processor that has both.
void avx512(const float* L, const float* a, const float* b, std::size_t count, const LabColour& sample, float* out);
#endif

} // namespace deltae2000kernels

#endif
