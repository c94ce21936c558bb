#ifndef TINTWISE_COLOUR_DELTAE2000KERNEL_H
#define TINTWISE_COLOUR_DELTAE2000KERNEL_H

// The body of the vectorised CIEDE2000 kernel, written once over a set of
// vector operations (Ops) and compiled once per instruction set: included only
// by DeltaE2000Sse2.cpp (the x86-64 baseline), DeltaE2000Avx2.cpp (built with
// -mavx2 -mfma) and DeltaE2000Avx512.cpp (-mavx512f -mavx512dq). Everything
// here has internal linkage, so the builds for different instruction sets
// never mix. The AVX-512 build gives the same bits as the AVX2 one: the same
// operations, fused alike, on more lanes.
//
// The formula and its two departures in form are those of deltaE2000()
// (DeltaE2000.cpp: Sharma, Wu and Dalal 2005), step by step and in double
// precision from single-precision inputs. atan2, sin, cos and exp are
// polynomial approximations evaluated inline (no call in the loop): minimax
// fits (Chebyshev interpolation) after the usual range reductions (Cody and
// Waite's two-part constants, as in fdlibm), each within about 1e-16
// relative, so the rounded float result equals the scalar one in practice to
// the last bit, and always to far better than 1e-4.
//
// No fast-maths: NaN checks and the rounding tricks below need IEEE
// arithmetic, and the files are built with -ffp-contract=off so that only the
// fused multiply-adds written here as Ops::fma are fused.

#include "colour/ColourTypes.h"

#include <cstddef>

namespace {
namespace kernel {

// Everything is inlined into the loop: no call inside it.
#define TINTWISE_KERNEL_INLINE inline __attribute__((always_inline))

constexpr double Pi = 3.14159265358979323846;
constexpr double HalfPi = Pi / 2.0;
constexpr double QuarterPi = Pi / 4.0;
constexpr double TwoPi = 2.0 * Pi;
constexpr double TanEighthPi = 0.41421356237309503;  // tan(pi / 8)
// 25^7, held as the nearest float like the scalar formula.
constexpr double Pow25To7 = static_cast<double>(6103515625.0f);
// Adding and subtracting 1.5 * 2^52 rounds a double below 2^51 in magnitude to
// the nearest integer; the sum's low mantissa bits hold that integer.
constexpr double RoundingMagic = 6755399441055744.0;
// pi / 2 in two parts: the first has 33 significant bits, so k times it is
// exact for the small k that occur here (fdlibm's pio2_1 and pio2_1t).
constexpr double HalfPiHigh = 1.57079632673412561417e+00;
constexpr double HalfPiLow = 6.07710050650619224932e-11;
// ln 2 in two parts (fdlibm's ln2_hi and ln2_lo).
constexpr double Ln2High = 6.93147180369123816490e-01;
constexpr double Ln2Low = 1.90821492927058770002e-10;

// atan(t) / t - 1 = t^2 A(t^2) for |t| <= tan(pi / 8); relative error 7e-17.
constexpr double AtanCoefficients[] = {-0.3333333333332844,   0.1999999999885511,   -0.14285714180976467,
                                       0.11111106180455946,   -0.09090773074808414, 0.07689953496306857,
                                       -0.06640233930429408, 0.056883492268090106, -0.04348052215716462,
                                       0.021135373157693246};
// sin(r) / r - 1 = r^2 S(r^2) for |r| <= pi / 4; relative error 1.3e-17.
constexpr double SinCoefficients[] = {-0.16666666666666616,  0.008333333333320363,   -0.000198412698286503,
                                      2.755731337640013e-06, -2.5050716974102745e-08, 1.5894736651849094e-10};
// cos(r) - 1 = r^2 C(r^2) for |r| <= pi / 4; error 7e-18.
constexpr double CosCoefficients[] = {-0.5,
                                      0.04166666666666645,
                                      -0.0013888888888861095,
                                      2.4801587283881152e-05,
                                      -2.7557313097790086e-07,
                                      2.0875582380663952e-09,
                                      -1.1353379638297575e-11};
// sin(r) / r - 1 = r^2 R(r^2) for 0 <= r <= pi / 3 (the rotation angle's
// range, so it needs no reduction); relative error 1.5e-17.
constexpr double RotationSinCoefficients[] = {-0.16666666666666666,    0.008333333333332938,
                                              -0.00019841269840980847, 2.7557319120412487e-06,
                                              -2.505208822274082e-08,  1.6056868287910103e-10,
                                              -7.524774083391097e-13};
// exp(r) for |r| <= ln 2 / 2; relative error 3.3e-16.
constexpr double ExpCoefficients[] = {1.0,
                                      1.0000000000000067,
                                      0.5000000000000006,
                                      0.16666666666554406,
                                      0.04166666666657314,
                                      0.008333333385667782,
                                      0.0013888888932488599,
                                      0.00019841170270440067,
                                      2.4801504346997686e-05,
                                      2.764018079620985e-06,
                                      2.7626357241447223e-07};

template <class Ops, std::size_t N>
TINTWISE_KERNEL_INLINE typename Ops::V polynomial(typename Ops::V x, const double (&c)[N])
{
    typename Ops::V p = Ops::set(c[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;)
        p = Ops::fma(p, x, Ops::set(c[i]));
    return p;
}

template <class Ops>
TINTWISE_KERNEL_INLINE typename Ops::V seventhPower(typename Ops::V x)
{
    using V = typename Ops::V;
    const V x2 = Ops::mul(x, x);
    const V x3 = Ops::mul(x2, x);
    return Ops::mul(Ops::mul(x3, x3), x);
}

// atan2(y, x) in -pi..pi with the signs of zero that the C library gives
// (atan2(0, 0) = 0, atan2(0, -0) = pi), for finite arguments. The smaller
// magnitude over the larger gives t in 0..1; above tan(pi / 8) the identity
// atan(t) = pi / 4 + atan((t - 1) / (t + 1)) brings it within the polynomial's
// range, both with a single division.
template <class Ops>
TINTWISE_KERNEL_INLINE typename Ops::V atan2(typename Ops::V y, typename Ops::V x)
{
    using V = typename Ops::V;
    const V ax = Ops::abs(x);
    const V ay = Ops::abs(y);
    const V low = Ops::min(ax, ay);
    const V high = Ops::max(ax, ay);
    const V upper = Ops::gt(low, Ops::mul(Ops::set(TanEighthPi), high));
    const V numerator = Ops::select(upper, Ops::sub(low, high), low);
    const V denominator = Ops::select(upper, Ops::add(low, high), high);
    // Both zero: 0 / 0 would be NaN; the angle is 0.
    const V t = Ops::select(Ops::eq(denominator, Ops::zero()), Ops::zero(), Ops::div(numerator, denominator));
    const V s = Ops::mul(t, t);
    V r = Ops::fma(Ops::mul(t, s), polynomial<Ops>(s, AtanCoefficients), t);
    r = Ops::select(upper, Ops::add(Ops::set(QuarterPi), r), r);
    r = Ops::select(Ops::gt(ay, ax), Ops::sub(Ops::set(HalfPi), r), r);
    r = Ops::select(Ops::signMask(x), Ops::sub(Ops::set(Pi), r), r);
    return Ops::xorSign(r, y);
}

// sin x and cos x for |x| up to a few turns: x = k pi / 2 + r with |r| <= pi / 4,
// then the quadrant k mod 4 picks and signs the two polynomials.
template <class Ops>
TINTWISE_KERNEL_INLINE void sinCos(typename Ops::V x, typename Ops::V* sine, typename Ops::V* cosine)
{
    using V = typename Ops::V;
    const V shifted = Ops::add(Ops::mul(x, Ops::set(2.0 / Pi)), Ops::set(RoundingMagic));
    const V k = Ops::sub(shifted, Ops::set(RoundingMagic));
    const V r = Ops::sub(Ops::sub(x, Ops::mul(k, Ops::set(HalfPiHigh))), Ops::mul(k, Ops::set(HalfPiLow)));
    const V s = Ops::mul(r, r);
    const V sinR = Ops::fma(Ops::mul(r, s), polynomial<Ops>(s, SinCoefficients), r);
    const V cosR = Ops::fma(s, polynomial<Ops>(s, CosCoefficients), Ops::set(1.0));
    // Quadrant 1 and 3 swap sine and cosine; the sine is negative in
    // quadrants 2 and 3, the cosine in 1 and 2 (bit 1 of k + 1).
    const V odd = Ops::integerBitMask(shifted, 0);
    const V sinQ = Ops::select(odd, cosR, sinR);
    const V cosQ = Ops::select(odd, sinR, cosR);
    *sine = Ops::xor_(sinQ, Ops::integerBitAsSign(shifted, 1));
    *cosine = Ops::xor_(cosQ, Ops::integerBitAsSign(Ops::add(shifted, Ops::set(1.0)), 1));
}

// exp(x) for -700 <= x <= 0 (here -121 to 0): x = k ln 2 + r, exp(x) = 2^k exp(r).
template <class Ops>
TINTWISE_KERNEL_INLINE typename Ops::V exp(typename Ops::V x)
{
    using V = typename Ops::V;
    x = Ops::max(x, Ops::set(-700.0));
    const V shifted = Ops::add(Ops::mul(x, Ops::set(1.4426950408889634)), Ops::set(RoundingMagic));
    const V k = Ops::sub(shifted, Ops::set(RoundingMagic));
    const V r = Ops::sub(Ops::sub(x, Ops::mul(k, Ops::set(Ln2High))), Ops::mul(k, Ops::set(Ln2Low)));
    return Ops::mul(polynomial<Ops>(r, ExpCoefficients), Ops::powerOfTwo(shifted));
}

// The sample's terms that every pair shares.
struct Sample
{
    double L;
    double a;
    double b;
    double C;
    bool finite;
};

inline Sample sampleTerms(const LabColour& lab)
{
    Sample s;
    s.L = static_cast<float>(lab.L);
    s.a = static_cast<float>(lab.a);
    s.b = static_cast<float>(lab.b);
    s.C = __builtin_sqrt(s.a * s.a + s.b * s.b);
    s.finite = __builtin_isfinite(s.L) && __builtin_isfinite(s.a) && __builtin_isfinite(s.b);
    return s;
}

// Ops::Lanes differences from the entries at L, a and b.
template <class Ops>
TINTWISE_KERNEL_INLINE typename Ops::V deltaE(const float* Lp, const float* ap, const float* bp, const Sample& sample)
{
    using V = typename Ops::V;
    const V L1 = Ops::load(Lp);
    const V a1 = Ops::load(ap);
    const V b1 = Ops::load(bp);
    const V L2 = Ops::set(sample.L);
    const V a2 = Ops::set(sample.a);
    const V b2 = Ops::set(sample.b);
    const V half = Ops::set(0.5);
    const V one = Ops::set(1.0);
    const V k25 = Ops::set(Pow25To7);

    const V C1 = Ops::sqrt(Ops::add(Ops::mul(a1, a1), Ops::mul(b1, b1)));
    const V Cm = Ops::mul(Ops::add(C1, Ops::set(sample.C)), half);
    const V Cm7 = seventhPower<Ops>(Cm);
    const V G = Ops::mul(half, Ops::sub(one, Ops::sqrt(Ops::div(Cm7, Ops::add(Cm7, k25)))));

    const V onePlusG = Ops::add(one, G);
    const V a1p = Ops::mul(onePlusG, a1);
    const V a2p = Ops::mul(onePlusG, a2);
    const V C1p = Ops::sqrt(Ops::add(Ops::mul(a1p, a1p), Ops::mul(b1, b1)));
    const V C2p = Ops::sqrt(Ops::add(Ops::mul(a2p, a2p), Ops::mul(b2, b2)));

    V h1p = atan2<Ops>(b1, a1p);
    V h2p = atan2<Ops>(b2, a2p);
    const V zero = Ops::zero();
    const V twoPi = Ops::set(TwoPi);
    h1p = Ops::select(Ops::lt(h1p, zero), Ops::add(h1p, twoPi), h1p);
    h2p = Ops::select(Ops::lt(h2p, zero), Ops::add(h2p, twoPi), h2p);

    // The half turn, decided as deltaE2000() does: from the sign of the cross
    // product once the hues lie more than a quarter turn apart.
    const V dh = Ops::sub(h2p, h1p);
    const V cross = Ops::sub(Ops::mul(a1p, b2), Ops::mul(b1, a2p));
    const V opposite = Ops::select(Ops::gt(dh, zero), Ops::lt(cross, zero), Ops::gt(cross, zero));
    const V turn = Ops::and_(Ops::gt(Ops::abs(dh), Ops::set(HalfPi)), opposite);
    const V H = Ops::add(Ops::mul(Ops::add(h1p, h2p), half), Ops::and_(turn, Ops::set(Pi)));

    const V dLp = Ops::sub(L2, L1);
    const V dCp = Ops::sub(C2p, C1p);
    V sinHalf;
    V cosHalf;
    sinCos<Ops>(Ops::mul(dh, half), &sinHalf, &cosHalf);
    sinHalf = Ops::xor_(sinHalf, Ops::and_(turn, Ops::set(-0.0)));
    const V dHp = Ops::mul(Ops::mul(Ops::set(2.0), Ops::sqrt(Ops::mul(C1p, C2p))), sinHalf);

    const V Lm = Ops::mul(Ops::add(L1, L2), half);
    const V Lm50 = Ops::sub(Lm, Ops::set(50.0));
    const V Lm50sq = Ops::mul(Lm50, Lm50);
    const V SL =
        Ops::add(one, Ops::div(Ops::mul(Ops::set(0.015), Lm50sq), Ops::sqrt(Ops::add(Ops::set(20.0), Lm50sq))));

    // T from cos H and sin H by the angle sum formulas, as deltaE2000() does.
    V s1;
    V c1;
    sinCos<Ops>(H, &s1, &c1);
    const V two = Ops::set(2.0);
    const V c2 = Ops::sub(Ops::mul(two, Ops::mul(c1, c1)), one);
    const V s2 = Ops::mul(two, Ops::mul(s1, c1));
    const V c3 = Ops::sub(Ops::mul(c2, c1), Ops::mul(s2, s1));
    const V s3 = Ops::add(Ops::mul(s2, c1), Ops::mul(c2, s1));
    const V c4 = Ops::sub(Ops::mul(c2, c2), Ops::mul(s2, s2));
    const V s4 = Ops::mul(two, Ops::mul(s2, c2));
    const double deg = Pi / 180.0;
    V T = Ops::sub(one, Ops::mul(Ops::set(0.17), Ops::add(Ops::mul(c1, Ops::set(__builtin_cos(30.0 * deg))),
                                                          Ops::mul(s1, Ops::set(__builtin_sin(30.0 * deg))))));
    T = Ops::add(T, Ops::mul(Ops::set(0.24), c2));
    T = Ops::add(T, Ops::mul(Ops::set(0.32), Ops::sub(Ops::mul(c3, Ops::set(__builtin_cos(6.0 * deg))),
                                                      Ops::mul(s3, Ops::set(__builtin_sin(6.0 * deg))))));
    T = Ops::sub(T, Ops::mul(Ops::set(0.20), Ops::add(Ops::mul(c4, Ops::set(__builtin_cos(63.0 * deg))),
                                                      Ops::mul(s4, Ops::set(__builtin_sin(63.0 * deg))))));
    const V sumCp = Ops::add(C1p, C2p);
    const V SC = Ops::add(one, Ops::mul(Ops::set(0.0225), sumCp));
    const V SH = Ops::add(one, Ops::mul(Ops::mul(Ops::set(0.0075), sumCp), T));

    const V Cmp = Ops::mul(sumCp, half);
    const V Cmp7 = seventhPower<Ops>(Cmp);
    const V RC = Ops::mul(two, Ops::sqrt(Ops::div(Cmp7, Ops::add(Cmp7, k25))));
    const V hOffset = Ops::mul(Ops::sub(Ops::mul(H, Ops::set(180.0 / Pi)), Ops::set(275.0)), Ops::set(1.0 / 25.0));
    const V twoDTheta = Ops::mul(Ops::set(Pi / 3.0), exp<Ops>(Ops::sub(zero, Ops::mul(hOffset, hOffset))));
    const V rotationSquared = Ops::mul(twoDTheta, twoDTheta);
    const V sinRotation =
        Ops::fma(Ops::mul(twoDTheta, rotationSquared), polynomial<Ops>(rotationSquared, RotationSinCoefficients), twoDTheta);
    const V RT = Ops::sub(zero, Ops::mul(RC, sinRotation));

    // One division for the three quotients.
    const V SCSH = Ops::mul(SC, SH);
    const V reciprocal = Ops::div(one, Ops::mul(SL, SCSH));
    const V tL = Ops::mul(Ops::mul(dLp, SCSH), reciprocal);
    const V tC = Ops::mul(Ops::mul(dCp, Ops::mul(SL, SH)), reciprocal);
    const V tH = Ops::mul(Ops::mul(dHp, Ops::mul(SL, SC)), reciprocal);
    V sum = Ops::add(Ops::add(Ops::mul(tL, tL), Ops::mul(tC, tC)), Ops::mul(tH, tH));
    sum = Ops::add(sum, Ops::mul(Ops::mul(RT, tC), tH));
    const V d = Ops::sqrt(sum);

    // An entry or sample that is not finite has no difference, as in
    // deltaE2000(); the approximations above would not give NaN by themselves.
    const V infinity = Ops::set(__builtin_inf());
    const V finite = Ops::and_(Ops::lt(Ops::abs(L1), infinity),
                               Ops::and_(Ops::lt(Ops::abs(a1), infinity), Ops::lt(Ops::abs(b1), infinity)));
    const V nan = Ops::set(__builtin_nan(""));
    return sample.finite ? Ops::select(finite, d, nan) : nan;
}

// Two vectors of Ops taken as one of twice the lanes: every step is done on
// both halves side by side. One pair's steps wait on each other along one long
// chain; the other half's independent steps fill those waits, which the
// processor's reordering window is too short to find across loop iterations.
template <class Ops>
struct Paired
{
    struct V
    {
        typename Ops::V low;
        typename Ops::V high;
    };
    static constexpr std::size_t Lanes = 2 * Ops::Lanes;

#define TINTWISE_PAIRED_UNARY(name)                                                                                    \
    static TINTWISE_KERNEL_INLINE V name(V x) { return V{Ops::name(x.low), Ops::name(x.high)}; }
#define TINTWISE_PAIRED_BINARY(name)                                                                                   \
    static TINTWISE_KERNEL_INLINE V name(V x, V y) { return V{Ops::name(x.low, y.low), Ops::name(x.high, y.high)}; }

    static TINTWISE_KERNEL_INLINE V set(double x) { return V{Ops::set(x), Ops::set(x)}; }
    static TINTWISE_KERNEL_INLINE V zero() { return V{Ops::zero(), Ops::zero()}; }
    static TINTWISE_KERNEL_INLINE V load(const float* p) { return V{Ops::load(p), Ops::load(p + Ops::Lanes)}; }
    static TINTWISE_KERNEL_INLINE void store(float* p, V v)
    {
        Ops::store(p, v.low);
        Ops::store(p + Ops::Lanes, v.high);
    }
    TINTWISE_PAIRED_BINARY(add)
    TINTWISE_PAIRED_BINARY(sub)
    TINTWISE_PAIRED_BINARY(mul)
    TINTWISE_PAIRED_BINARY(div)
    TINTWISE_PAIRED_UNARY(sqrt)
    static TINTWISE_KERNEL_INLINE V fma(V x, V y, V z)
    {
        return V{Ops::fma(x.low, y.low, z.low), Ops::fma(x.high, y.high, z.high)};
    }
    TINTWISE_PAIRED_BINARY(min)
    TINTWISE_PAIRED_BINARY(max)
    TINTWISE_PAIRED_UNARY(abs)
    TINTWISE_PAIRED_BINARY(gt)
    TINTWISE_PAIRED_BINARY(lt)
    TINTWISE_PAIRED_BINARY(eq)
    TINTWISE_PAIRED_BINARY(and_)
    TINTWISE_PAIRED_BINARY(xor_)
    static TINTWISE_KERNEL_INLINE V select(V mask, V x, V y)
    {
        return V{Ops::select(mask.low, x.low, y.low), Ops::select(mask.high, x.high, y.high)};
    }
    TINTWISE_PAIRED_UNARY(signMask)
    TINTWISE_PAIRED_BINARY(xorSign)
    static TINTWISE_KERNEL_INLINE V integerBitAsSign(V x, int bit)
    {
        return V{Ops::integerBitAsSign(x.low, bit), Ops::integerBitAsSign(x.high, bit)};
    }
    static TINTWISE_KERNEL_INLINE V integerBitMask(V x, int bit)
    {
        return V{Ops::integerBitMask(x.low, bit), Ops::integerBitMask(x.high, bit)};
    }
    TINTWISE_PAIRED_UNARY(powerOfTwo)

#undef TINTWISE_PAIRED_UNARY
#undef TINTWISE_PAIRED_BINARY
};

// out[i] = the difference of entry i for i < count; count is a whole number of
// vectors of Ops, and the last one may stand alone.
template <class Ops>
void scoreEntries(const float* L, const float* a, const float* b, std::size_t count, const LabColour& sampleLab,
                  float* out)
{
    using Two = Paired<Ops>;
    const Sample sample = sampleTerms(sampleLab);
    std::size_t i = 0;
    for (; i + Two::Lanes <= count; i += Two::Lanes)
        Two::store(out + i, deltaE<Two>(L + i, a + i, b + i, sample));
    for (; i < count; i += Ops::Lanes)
        Ops::store(out + i, deltaE<Ops>(L + i, a + i, b + i, sample));
}

#undef TINTWISE_KERNEL_INLINE

} // namespace kernel
} // namespace

#endif
