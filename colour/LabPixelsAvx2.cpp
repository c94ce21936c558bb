// Pixels to L*a*b* with AVX2, by the operations of rgbToLab in the same order
// and the cube root of CubeRootKernel.h: no fused multiply-add, so the values
// are those of the scalar conversion to the last bit.
#include "colour/LabPixels.h"

#include "colour/CubeRootKernel.h"
#include "colour/LabConstants.h"

#include <immintrin.h>

namespace {

struct Avx2CubeRootOps
{
    using V = __m256d;
    static inline __attribute__((always_inline)) V set(double x) { return _mm256_set1_pd(x); }
    static inline __attribute__((always_inline)) V add(V x, V y) { return _mm256_add_pd(x, y); }
    static inline __attribute__((always_inline)) V sub(V x, V y) { return _mm256_sub_pd(x, y); }
    static inline __attribute__((always_inline)) V mul(V x, V y) { return _mm256_mul_pd(x, y); }
    // The upper 32 bits of each lane, divided by three as (u * 0xaaaaaaab) >> 33
    // (exact for every 32-bit u), subtracted from the constant.
    static inline __attribute__((always_inline)) V inverseCubeRootGuess(V t)
    {
        const __m256i upper = _mm256_srli_epi64(_mm256_castpd_si256(t), 32);
        const __m256i third = _mm256_srli_epi64(_mm256_mul_epu32(upper, _mm256_set1_epi64x(0xaaaaaaabLL)), 33);
        const __m256i guess = _mm256_sub_epi64(_mm256_set1_epi64x(cuberoot::GuessConstant), third);
        return _mm256_castsi256_pd(_mm256_slli_epi64(guess, 32));
    }
};

using namespace labconstants;

inline __attribute__((always_inline)) __m256d row(double m0, __m256d r, double m1, __m256d g, double m2, __m256d b)
{
    return _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(m0), r), _mm256_mul_pd(_mm256_set1_pd(m1), g)),
                         _mm256_mul_pd(_mm256_set1_pd(m2), b));
}

// linear[index of channel shift] for the four pixels at argb: scalar loads,
// which this processor family does faster than a gather.
inline __attribute__((always_inline)) __m256d channelLight(const std::uint32_t* argb, int shift, const double* linear)
{
    return _mm256_set_pd(linear[(argb[3] >> shift) & 0xff], linear[(argb[2] >> shift) & 0xff],
                         linear[(argb[1] >> shift) & 0xff], linear[(argb[0] >> shift) & 0xff]);
}

// Groups of four pixels converted side by side (see cubeRoots).
constexpr int Groups = 4;
constexpr std::size_t Step = 4 * Groups;

// The L*a*b* values of Step pixels, four in each vector: for each group of
// four, L, a and b in out[3 * group], out[3 * group + 1], out[3 * group + 2].
inline __attribute__((always_inline)) void convertToVectors(const std::uint32_t* argb, const double* linear,
                                                            __m256d (&out)[3 * Groups])
{
    // f(x), f(y) and f(z) of each group: t over the white, its cube root, or
    // the line below the threshold.
    __m256d t[3 * Groups];
    for (int g = 0; g < Groups; ++g) {
        const __m256d R = channelLight(argb + 4 * g, 16, linear);
        const __m256d G = channelLight(argb + 4 * g, 8, linear);
        const __m256d B = channelLight(argb + 4 * g, 0, linear);
        // linearRgbToXyz, then xyzToLab.
        t[3 * g] = _mm256_mul_pd(row(0.4124, R, 0.3576, G, 0.1805, B), _mm256_set1_pd(1.0 / WhiteX));
        t[3 * g + 1] = _mm256_mul_pd(row(0.2126, R, 0.7152, G, 0.0722, B), _mm256_set1_pd(1.0 / WhiteY));
        t[3 * g + 2] = _mm256_mul_pd(row(0.0193, R, 0.1192, G, 0.9505, B), _mm256_set1_pd(1.0 / WhiteZ));
    }
    __m256d f[3 * Groups];
    for (int k = 0; k < 3 * Groups; ++k)
        f[k] = t[k];
    cuberoot::cubeRoots<Avx2CubeRootOps>(f);
    for (int k = 0; k < 3 * Groups; ++k) {
        const __m256d line = _mm256_add_pd(_mm256_mul_pd(_mm256_set1_pd(Kappa), t[k]), _mm256_set1_pd(SixteenOver116));
        f[k] = _mm256_blendv_pd(line, f[k], _mm256_cmp_pd(t[k], _mm256_set1_pd(Epsilon), _CMP_GT_OQ));
    }
    for (int g = 0; g < Groups; ++g) {
        const __m256d fx = f[3 * g];
        const __m256d fy = f[3 * g + 1];
        const __m256d fz = f[3 * g + 2];
        out[3 * g] = _mm256_sub_pd(_mm256_mul_pd(_mm256_set1_pd(116.0), fy), _mm256_set1_pd(16.0));
        out[3 * g + 1] = _mm256_mul_pd(_mm256_set1_pd(500.0), _mm256_sub_pd(fx, fy));
        out[3 * g + 2] = _mm256_mul_pd(_mm256_set1_pd(200.0), _mm256_sub_pd(fy, fz));
    }
}

// Step pixels from argb to L, a and b.
inline __attribute__((always_inline)) void convert(const std::uint32_t* argb, const double* linear, double* L,
                                                   double* a, double* b)
{
    __m256d lab[3 * Groups];
    convertToVectors(argb, linear, lab);
    for (int g = 0; g < Groups; ++g) {
        _mm256_storeu_pd(L + 4 * g, lab[3 * g]);
        _mm256_storeu_pd(a + 4 * g, lab[3 * g + 1]);
        _mm256_storeu_pd(b + 4 * g, lab[3 * g + 2]);
    }
}

} // namespace

// count is a whole number of Step pixels here; LabPixels.h promises four, so
// a last group of four goes through a padded copy.
void labOfPixelsAvx2(const std::uint32_t* argb, std::size_t count, const double* linear, double* L, double* a,
                     double* b)
{
    std::size_t i = 0;
    for (; i + Step <= count; i += Step)
        convert(argb + i, linear, L + i, a + i, b + i);
    if (i < count) {
        std::uint32_t rest[Step] = {};
        double restL[Step];
        double restA[Step];
        double restB[Step];
        for (std::size_t j = i; j < count; ++j)
            rest[j - i] = argb[j];
        convert(rest, linear, restL, restA, restB);
        for (std::size_t j = i; j < count; ++j) {
            L[j] = restL[j - i];
            a[j] = restA[j - i];
            b[j] = restB[j - i];
        }
    }
}

void addLabOfPixelsAvx2(const std::uint32_t* argb, std::size_t count, const double* linear, double* sums)
{
    // One running sum per component, group and lane: twelve vectors, so that
    // no addition waits on the one before it.
    __m256d total[3 * Groups];
    for (__m256d& t : total)
        t = _mm256_setzero_pd();
    std::size_t i = 0;
    for (; i + Step <= count; i += Step) {
        __m256d lab[3 * Groups];
        convertToVectors(argb + i, linear, lab);
        for (int k = 0; k < 3 * Groups; ++k)
            total[k] = _mm256_add_pd(total[k], lab[k]);
    }
    if (i < count) {
        // The last pixels from a copy padded with black, whose lanes are
        // left out of the sums.
        std::uint32_t rest[Step] = {};
        for (std::size_t j = i; j < count; ++j)
            rest[j - i] = argb[j];
        __m256d lab[3 * Groups];
        convertToVectors(rest, linear, lab);
        for (int g = 0; g < Groups; ++g) {
            const long long left = static_cast<long long>(count - i) - 4 * g;
            const __m256i lane = _mm256_set_epi64x(3, 2, 1, 0);
            const __m256d used = _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(left), lane));
            for (int c = 0; c < 3; ++c)
                total[3 * g + c] = _mm256_add_pd(total[3 * g + c], _mm256_and_pd(lab[3 * g + c], used));
        }
    }
    // The lanes added up in a fixed order.
    for (int c = 0; c < 3; ++c) {
        double sum = 0.0;
        for (int g = 0; g < Groups; ++g) {
            alignas(32) double lanes[4];
            _mm256_store_pd(lanes, total[3 * g + c]);
            sum += (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
        }
        sums[c] += sum;
    }
}
