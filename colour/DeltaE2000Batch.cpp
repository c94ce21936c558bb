#include "colour/DeltaE2000Batch.h"

#include "colour/DeltaE2000.h"
#include "colour/DeltaE2000Kernels.h"
#include "colour/ProcessorFeatures.h"

#include <algorithm>

namespace deltae2000kernels {

namespace {

#if defined(__x86_64__)

std::vector<NamedKernel> processorKernels()
{
    std::vector<NamedKernel> kernels;
    if (hasAvx512())
        kernels.push_back({"avx512", avx512});
    if (hasAvx2AndFma())
        kernels.push_back({"avx2", avx2});
    kernels.push_back({"sse2", sse2});
    return kernels;
}

#else

// Other processors: the scalar formula, one pair at a time.
void portable(const float* L, const float* a, const float* b, std::size_t count, const LabColour& sample, float* out)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = deltaE2000(LabColour{L[i], a[i], b[i]}, sample);
}

std::vector<NamedKernel> processorKernels()
{
    return {{"portable", portable}};
}

#endif

} // namespace

const std::vector<NamedKernel>& available()
{
    static const std::vector<NamedKernel> kernels = processorKernels();
    return kernels;
}

Kernel best()
{
    static const Kernel kernel = available().front().kernel;
    return kernel;
}

} // namespace deltae2000kernels

void deltaE2000Batch(const LabArrays& entries, std::size_t begin, std::size_t end, const LabColour& sample,
                     float* out)
{
    using namespace deltae2000kernels;
    if (end <= begin)
        return;
    clearUpperVectorState();
    const Kernel kernel = best();
    const std::size_t whole = (end - begin) / KernelStep * KernelStep;
    kernel(entries.L() + begin, entries.a() + begin, entries.b() + begin, whole, sample, out);
    // The last few entries go through the same kernel, from a zero-padded
    // copy, so that every entry's difference comes from the same arithmetic.
    const std::size_t rest = end - begin - whole;
    if (rest > 0) {
        float L[KernelStep] = {};
        float a[KernelStep] = {};
        float b[KernelStep] = {};
        float d[KernelStep];
        const std::size_t first = begin + whole;
        std::copy(entries.L() + first, entries.L() + end, L);
        std::copy(entries.a() + first, entries.a() + end, a);
        std::copy(entries.b() + first, entries.b() + end, b);
        kernel(L, a, b, KernelStep, sample, d);
        std::copy(d, d + rest, out + whole);
    }
}
