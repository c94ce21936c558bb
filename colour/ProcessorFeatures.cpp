#include "colour/ProcessorFeatures.h"

#if defined(__x86_64__)
#include <immintrin.h>

namespace {

__attribute__((target("avx"))) void zeroUpper()
{
    _mm256_zeroupper();
}

bool supports(bool (*test)())
{
    __builtin_cpu_init();
    return test();
}

} // namespace

bool hasAvx2AndFma()
{
    static const bool has = supports([] { return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"); });
    return has;
}

bool hasAvx512()
{
    static const bool has = hasAvx2AndFma() && supports([] {
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq");
    });
    return has;
}

void clearUpperVectorState()
{
    static const bool avx = supports([] { return bool(__builtin_cpu_supports("avx")); });
    if (avx)
        zeroUpper();
}

#else

bool hasAvx2AndFma()
{
    return false;
}

bool hasAvx512()
{
    return false;
}

void clearUpperVectorState()
{
}

#endif
