// The CIEDE2000 kernel for the x86-64 baseline, SSE2.
#include "colour/DeltaE2000Kernels.h"

#include "colour/DeltaE2000Kernel.h"

#include <emmintrin.h>

namespace {

struct Sse2Ops
{
    using V = __m128d;
    static constexpr std::size_t Lanes = 2;

    static inline __attribute__((always_inline)) V set(double x) { return _mm_set1_pd(x); }
    static inline __attribute__((always_inline)) V zero() { return _mm_setzero_pd(); }
    static inline __attribute__((always_inline)) V load(const float* p)
    {
        return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))));
    }
    static inline __attribute__((always_inline)) void store(float* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(_mm_cvtpd_ps(v))); }

    static inline __attribute__((always_inline)) V add(V x, V y) { return _mm_add_pd(x, y); }
    static inline __attribute__((always_inline)) V sub(V x, V y) { return _mm_sub_pd(x, y); }
    static inline __attribute__((always_inline)) V mul(V x, V y) { return _mm_mul_pd(x, y); }
    static inline __attribute__((always_inline)) V div(V x, V y) { return _mm_div_pd(x, y); }
    static inline __attribute__((always_inline)) V sqrt(V x) { return _mm_sqrt_pd(x); }
    // No fused multiply-add in SSE2: rounded twice.
    static inline __attribute__((always_inline)) V fma(V x, V y, V z) { return _mm_add_pd(_mm_mul_pd(x, y), z); }
    static inline __attribute__((always_inline)) V min(V x, V y) { return _mm_min_pd(x, y); }
    static inline __attribute__((always_inline)) V max(V x, V y) { return _mm_max_pd(x, y); }
    static inline __attribute__((always_inline)) V abs(V x) { return _mm_andnot_pd(_mm_set1_pd(-0.0), x); }

    static inline __attribute__((always_inline)) V gt(V x, V y) { return _mm_cmpgt_pd(x, y); }
    static inline __attribute__((always_inline)) V lt(V x, V y) { return _mm_cmplt_pd(x, y); }
    static inline __attribute__((always_inline)) V eq(V x, V y) { return _mm_cmpeq_pd(x, y); }
    static inline __attribute__((always_inline)) V and_(V x, V y) { return _mm_and_pd(x, y); }
    static inline __attribute__((always_inline)) V xor_(V x, V y) { return _mm_xor_pd(x, y); }
    static inline __attribute__((always_inline)) V select(V mask, V x, V y) { return _mm_or_pd(_mm_and_pd(mask, x), _mm_andnot_pd(mask, y)); }

    // All ones where the sign bit is set (also for -0): SSE2 has no 64-bit
    // arithmetic shift, so the upper half's 32-bit shift is spread over both.
    static inline __attribute__((always_inline)) V signMask(V x)
    {
        const __m128i upper = _mm_srai_epi32(_mm_castpd_si128(x), 31);
        return _mm_castsi128_pd(_mm_shuffle_epi32(upper, _MM_SHUFFLE(3, 3, 1, 1)));
    }
    static inline __attribute__((always_inline)) V xorSign(V x, V signSource) { return _mm_xor_pd(x, _mm_and_pd(signSource, _mm_set1_pd(-0.0))); }
    static inline __attribute__((always_inline)) V integerBitAsSign(V shifted, int bit)
    {
        const __m128i moved = _mm_sll_epi64(_mm_castpd_si128(shifted), _mm_cvtsi32_si128(63 - bit));
        return _mm_and_pd(_mm_castsi128_pd(moved), _mm_set1_pd(-0.0));
    }
    static inline __attribute__((always_inline)) V integerBitMask(V shifted, int bit)
    {
        return signMask(_mm_castsi128_pd(_mm_sll_epi64(_mm_castpd_si128(shifted), _mm_cvtsi32_si128(63 - bit))));
    }
    // 2^k from RoundingMagic + k.
    static inline __attribute__((always_inline)) V powerOfTwo(V shifted)
    {
        const __m128i k = _mm_sub_epi64(_mm_castpd_si128(shifted), _mm_castpd_si128(_mm_set1_pd(kernel::RoundingMagic)));
        return _mm_castsi128_pd(_mm_slli_epi64(_mm_add_epi64(k, _mm_set1_epi64x(1023)), 52));
    }
};

} // namespace

void deltae2000kernels::sse2(const float* L, const float* a, const float* b, std::size_t count,
                             const LabColour& sample, float* out)
{
    kernel::scoreEntries<Sse2Ops>(L, a, b, count, sample, out);
}
