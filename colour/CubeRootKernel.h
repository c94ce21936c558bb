#ifndef TINTWISE_COLOUR_CUBEROOTKERNEL_H
#define TINTWISE_COLOUR_CUBEROOTKERNEL_H

// The cube root of the L*a*b* conversion, written once over a set of
// operations (Ops) and built for plain doubles (ColourConversions.cpp) and
// for AVX2 vectors (LabPixelsAvx2.cpp). It uses only additions, subtractions,
// multiplications and integer operations, never a fused multiply-add, so
// every build gives the same bits: the L*a*b* value of a pixel converted four
// at a time equals rgbToLab of its colour exactly.
//
// The inverse cube root y of t is first guessed from t's exponent and leading
// mantissa bits (a third of the upper word taken from a tuned constant: within
// 3.5 %), refined by three Newton steps y += y (1 - t y^3) / 3 (each squaring
// the error), and c = t y^2 is corrected by one Newton step of the cube root
// itself, c += (t - c^3) y^2 / 3. Within one unit in the last place for
// 0.008856 < t <= CubeRootLimit; the guess needs t positive and normal, and
// y^3 must stay normal.

namespace {
namespace cuberoot {

constexpr double CubeRootLimit = 1e300;
// The upper word of the guess: 4/3 of the exponent bias, less what makes the
// guess's largest error over a whole cycle of three exponents smallest.
constexpr unsigned GuessConstant = 0x553ef100u;

// The cube roots of N values side by side, each step for all N before the
// next: the chains of dependent operations interleave, so a vector build
// keeps the processor's pipelines full. The operations on each value are the
// same whatever N is.
template <class Ops, int N>
inline __attribute__((always_inline)) void cubeRoots(typename Ops::V (&t)[N])
{
    using V = typename Ops::V;
    const V one = Ops::set(1.0);
    const V third = Ops::set(1.0 / 3.0);
    V y[N];
    for (int k = 0; k < N; ++k)
        y[k] = Ops::inverseCubeRootGuess(t[k]);
    for (int step = 0; step < 3; ++step) {
        for (int k = 0; k < N; ++k) {
            const V y3 = Ops::mul(Ops::mul(y[k], y[k]), y[k]);
            y[k] = Ops::add(y[k], Ops::mul(Ops::mul(y[k], Ops::sub(one, Ops::mul(t[k], y3))), third));
        }
    }
    for (int k = 0; k < N; ++k) {
        const V y2 = Ops::mul(y[k], y[k]);
        const V c = Ops::mul(t[k], y2);
        t[k] = Ops::add(c, Ops::mul(Ops::mul(Ops::sub(t[k], Ops::mul(Ops::mul(c, c), c)), y2), third));
    }
}

} // namespace cuberoot
} // namespace

#endif
