// The CIEDE2000 kernel built with -mavx2 -mfma: four lanes, fused
// multiply-adds in the polynomials, and VEX-encoded throughout, so it never
// pays the penalty some processors charge for legacy SSE code after 256-bit
// code (such as Qt's AVX2 painting) has left the upper register halves in use.
#include "colour/DeltaE2000Kernels.h"

#include "colour/DeltaE2000Kernel.h"

#include <immintrin.h>

namespace {

struct Avx2Ops
{
    using V = __m256d;
    static constexpr std::size_t Lanes = 4;

    static inline __attribute__((always_inline)) V set(double x) { return _mm256_set1_pd(x); }
    static inline __attribute__((always_inline)) V zero() { return _mm256_setzero_pd(); }
    static inline __attribute__((always_inline)) V load(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }
    static inline __attribute__((always_inline)) void store(float* p, V v) { _mm_storeu_ps(p, _mm256_cvtpd_ps(v)); }

    static inline __attribute__((always_inline)) V add(V x, V y) { return _mm256_add_pd(x, y); }
    static inline __attribute__((always_inline)) V sub(V x, V y) { return _mm256_sub_pd(x, y); }
    static inline __attribute__((always_inline)) V mul(V x, V y) { return _mm256_mul_pd(x, y); }
    static inline __attribute__((always_inline)) V div(V x, V y) { return _mm256_div_pd(x, y); }
    static inline __attribute__((always_inline)) V sqrt(V x) { return _mm256_sqrt_pd(x); }
    static inline __attribute__((always_inline)) V fma(V x, V y, V z) { return _mm256_fmadd_pd(x, y, z); }
    static inline __attribute__((always_inline)) V min(V x, V y) { return _mm256_min_pd(x, y); }
    static inline __attribute__((always_inline)) V max(V x, V y) { return _mm256_max_pd(x, y); }
    static inline __attribute__((always_inline)) V abs(V x) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x); }

    static inline __attribute__((always_inline)) V gt(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_GT_OQ); }
    static inline __attribute__((always_inline)) V lt(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_LT_OQ); }
    static inline __attribute__((always_inline)) V eq(V x, V y) { return _mm256_cmp_pd(x, y, _CMP_EQ_OQ); }
    static inline __attribute__((always_inline)) V and_(V x, V y) { return _mm256_and_pd(x, y); }
    static inline __attribute__((always_inline)) V xor_(V x, V y) { return _mm256_xor_pd(x, y); }
    static inline __attribute__((always_inline)) V select(V mask, V x, V y) { return _mm256_blendv_pd(y, x, mask); }

    static inline __attribute__((always_inline)) V signMask(V x)
    {
        return _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_castpd_si256(x)));
    }
    static inline __attribute__((always_inline)) V xorSign(V x, V signSource) { return _mm256_xor_pd(x, _mm256_and_pd(signSource, _mm256_set1_pd(-0.0))); }
    static inline __attribute__((always_inline)) V integerBitAsSign(V shifted, int bit)
    {
        const __m256i moved = _mm256_sll_epi64(_mm256_castpd_si256(shifted), _mm_cvtsi32_si128(63 - bit));
        return _mm256_and_pd(_mm256_castsi256_pd(moved), _mm256_set1_pd(-0.0));
    }
    static inline __attribute__((always_inline)) V integerBitMask(V shifted, int bit)
    {
        return signMask(_mm256_castsi256_pd(_mm256_sll_epi64(_mm256_castpd_si256(shifted), _mm_cvtsi32_si128(63 - bit))));
    }
    static inline __attribute__((always_inline)) V powerOfTwo(V shifted)
    {
        const __m256i k =
            _mm256_sub_epi64(_mm256_castpd_si256(shifted), _mm256_castpd_si256(_mm256_set1_pd(kernel::RoundingMagic)));
        return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_add_epi64(k, _mm256_set1_epi64x(1023)), 52));
    }
};

} // namespace

void deltae2000kernels::avx2(const float* L, const float* a, const float* b, std::size_t count,
                             const LabColour& sample, float* out)
{
    kernel::scoreEntries<Avx2Ops>(L, a, b, count, sample, out);
}
