// The CIEDE2000 kernel built with -mavx512f -mavx512dq: eight lanes, fused
// multiply-adds, and 32 vector registers, so that the two halves worked side
// by side (Paired) stay in registers.
#include "colour/DeltaE2000Kernels.h"

#include "colour/DeltaE2000Kernel.h"

#include <immintrin.h>

namespace {

// The operations the kernel templates call, on one register of eight doubles. It holds no state
// and is just a template argument, used by itself and inside Paired.
struct Avx512Ops
{
    // Comparisons give a mask register; the kernel takes masks as vectors
    // (all ones or all zeros a lane), as SSE2 and AVX2 give them.
    using V = __m512d;
    static constexpr std::size_t Lanes = 8;

    static inline __attribute__((always_inline)) V set(double x) { return _mm512_set1_pd(x); }
    static inline __attribute__((always_inline)) V zero() { return _mm512_setzero_pd(); }
    static inline __attribute__((always_inline)) V load(const float* p) { return _mm512_cvtps_pd(_mm256_loadu_ps(p)); }
    static inline __attribute__((always_inline)) void store(float* p, V v) { _mm256_storeu_ps(p, _mm512_cvtpd_ps(v)); }

    static inline __attribute__((always_inline)) V add(V x, V y) { return _mm512_add_pd(x, y); }
    static inline __attribute__((always_inline)) V sub(V x, V y) { return _mm512_sub_pd(x, y); }
    static inline __attribute__((always_inline)) V mul(V x, V y) { return _mm512_mul_pd(x, y); }
    static inline __attribute__((always_inline)) V div(V x, V y) { return _mm512_div_pd(x, y); }
    static inline __attribute__((always_inline)) V sqrt(V x) { return _mm512_sqrt_pd(x); }
    static inline __attribute__((always_inline)) V fma(V x, V y, V z) { return _mm512_fmadd_pd(x, y, z); }
    static inline __attribute__((always_inline)) V min(V x, V y) { return _mm512_min_pd(x, y); }
    // Gives y where x is NaN, so the clamp at -700 in exp swallows a NaN; deltaE therefore tests
    // its inputs separately.
    static inline __attribute__((always_inline)) V max(V x, V y) { return _mm512_max_pd(x, y); }
    static inline __attribute__((always_inline)) V abs(V x) { return _mm512_andnot_pd(_mm512_set1_pd(-0.0), x); }

    // Spreads each mask bit over its 64-bit lane: 00000101 sets lanes 0 and 2 to all ones.
    static inline __attribute__((always_inline)) V fromMask(__mmask8 m) { return _mm512_castsi512_pd(_mm512_movm_epi64(m)); }
    static inline __attribute__((always_inline)) V gt(V x, V y) { return fromMask(_mm512_cmp_pd_mask(x, y, _CMP_GT_OQ)); }
    // An ordered comparison is false for NaN, so deltaE's test against infinity rejects NaN as
    // well.
    static inline __attribute__((always_inline)) V lt(V x, V y) { return fromMask(_mm512_cmp_pd_mask(x, y, _CMP_LT_OQ)); }
    static inline __attribute__((always_inline)) V eq(V x, V y) { return fromMask(_mm512_cmp_pd_mask(x, y, _CMP_EQ_OQ)); }
    static inline __attribute__((always_inline)) V and_(V x, V y) { return _mm512_and_pd(x, y); }
    static inline __attribute__((always_inline)) V xor_(V x, V y) { return _mm512_xor_pd(x, y); }
    static inline __attribute__((always_inline)) V select(V mask, V x, V y)
    {
        // The blend takes its last argument where the bit is set, hence y before x. Only the top
        // bit of each mask lane counts.
        return _mm512_mask_blend_pd(_mm512_movepi64_mask(_mm512_castpd_si512(mask)), y, x);
    }

    static inline __attribute__((always_inline)) V signMask(V x)
    {
        // The shift copies the sign bit, so -0.0 gives all ones where lt against zero would not;
        // atan2 needs this for atan2(0, -0) = pi.
        return _mm512_castsi512_pd(_mm512_srai_epi64(_mm512_castpd_si512(x), 63));
    }
    static inline __attribute__((always_inline)) V xorSign(V x, V signSource) { return _mm512_xor_pd(x, _mm512_and_pd(signSource, _mm512_set1_pd(-0.0))); }
    static inline __attribute__((always_inline)) V integerBitAsSign(V shifted, int bit)
    {
        // The low bits of shifted hold k, in two's complement if negative. For bit 1 the shift is
        // 62: k = 2 gives -0.0, which negates the sine in sinCos.
        const __m512i moved = _mm512_sll_epi64(_mm512_castpd_si512(shifted), _mm_cvtsi32_si128(63 - bit));
        return _mm512_and_pd(_mm512_castsi512_pd(moved), _mm512_set1_pd(-0.0));
    }
    static inline __attribute__((always_inline)) V integerBitMask(V shifted, int bit)
    {
        return signMask(_mm512_castsi512_pd(_mm512_sll_epi64(_mm512_castpd_si512(shifted), _mm_cvtsi32_si128(63 - bit))));
    }
    static inline __attribute__((always_inline)) V powerOfTwo(V shifted)
    {
        // Subtracting the bit patterns leaves k as an integer, and k + 1023 becomes the exponent
        // field: k = -3 gives 1020, so 0.125. The clamp in exp keeps k at -1010 or above, so the
        // field stays positive.
        const __m512i k =
            _mm512_sub_epi64(_mm512_castpd_si512(shifted), _mm512_castpd_si512(_mm512_set1_pd(kernel::RoundingMagic)));
        return _mm512_castsi512_pd(_mm512_slli_epi64(_mm512_add_epi64(k, _mm512_set1_epi64(1023)), 52));
    }
};

} // namespace

// count must be a multiple of 8, or the last step would run past the arrays. For 24, one Paired
// step takes 16 entries and a single vector the other 8.
void deltae2000kernels::avx512(const float* L, const float* a, const float* b, std::size_t count,
                               const LabColour& sample, float* out)
{
    kernel::scoreEntries<Avx512Ops>(L, a, b, count, sample, out);
}
