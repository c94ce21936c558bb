#include "sampling/ImageSamplingColours.h"

#include "colour/DeltaE2000Kernels.h"
#include "colour/LabPixels.h"
#include "colour/ProcessorFeatures.h"
#include "sampling/ImageSamplingRows.h"

#include <QImage>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr std::size_t Words = (std::size_t(1) << 24) / 64;

// Which colours occur: bit c of the 2^24 (2 MiB).
using Occurring = std::vector<std::uint64_t>;

struct Ranks
{
    const Occurring* occurring = nullptr;
    // The colours that occur in the words before each word.
    const std::vector<std::uint32_t>* before = nullptr;
};

// Counts the pixels of a band by the rank of their colour among those that
// occur. Each caller instantiates its own copy (Variant), inlined whole, so
// that each is compiled for the instructions its caller is built for.
template <int Variant>
[[gnu::always_inline]] inline void countBandPixels(const QImage& image, const QRect& band, const Ranks& ranks,
                                                   std::vector<std::uint32_t>& counts)
{
    forEachPixelRow(image, band, [&](const QRgb* line, int n) {
        for (int x = 0; x < n; ++x) {
            const std::uint32_t c = line[x] & 0xffffffu;
            const std::uint64_t word = (*ranks.occurring)[c >> 6];
            ++counts[(*ranks.before)[c >> 6]
                     + std::uint32_t(__builtin_popcountll(word & ((std::uint64_t(1) << (c & 63)) - 1)))];
        }
    });
}

void countBand(const QImage& image, const QRect& band, const Ranks& ranks, std::vector<std::uint32_t>& counts)
{
    countBandPixels<0>(image, band, ranks, counts);
}

#if defined(__x86_64__)
// The same with the processor's population count instruction, which the
// x86-64 baseline lacks.
__attribute__((target("popcnt"))) void countBandWithPopcnt(const QImage& image, const QRect& band,
                                                           const Ranks& ranks, std::vector<std::uint32_t>& counts)
{
    countBandPixels<1>(image, band, ranks, counts);
}

__attribute__((target("popcnt"))) int hardwarePopCount(std::uint64_t word)
{
    return __builtin_popcountll(word);
}

bool hasPopcnt()
{
    static const bool has = [] {
        __builtin_cpu_init();
        return bool(__builtin_cpu_supports("popcnt"));
    }();
    return has;
}
#endif

// The set bits of a word, through the instruction where there is one.
int popCount(std::uint64_t word)
{
#if defined(__x86_64__)
    if (hasPopcnt())
        return hardwarePopCount(word);
#endif
    return __builtin_popcountll(word);
}

// The colours of a large area are worked on in parts of this many, on every
// core; sums over them are added part by part in order.
constexpr int ColourPart = 16384;

int colourParts(std::size_t colours)
{
    return int((colours + ColourPart - 1) / ColourPart);
}

} // namespace

// The colours that occur in an area: a bit each, the colours before each
// word of bits, and the colours themselves in ascending order; for an
// image's, the L*a*b* of each through the last reading asked for.
struct ImageColourSet
{
    Occurring occurring;
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> colours;

    mutable QMutex labMutex;
    mutable bool hasLab = false;
    mutable ColourProfile labProfile;
    mutable std::shared_ptr<const std::vector<LabColour>> lab;
};

namespace {

using ColourSet = ImageColourSet;

// The colour set of area, found on every core; null when it holds more than
// AreaColours::maximumColours colours.
std::shared_ptr<const ColourSet> colourSetOf(const QImage& image, const QRect& area)
{
    const QVector<QRect> bands = areaBands(area);
    const int shares = bandShares(bands);

    // Which colours occur, a bit set for each by each thread, then merged.
    std::vector<Occurring> seen(static_cast<std::size_t>(shares));
    forEachBand(bands, seen, [&](int i, Occurring& bits) {
        if (bits.empty())
            bits.assign(Words, 0);
        forEachPixelRow(image, bands.at(i), [&](const QRgb* line, int n) {
            for (int x = 0; x < n; ++x) {
                const std::uint32_t c = line[x] & 0xffffffu;
                bits[c >> 6] |= std::uint64_t(1) << (c & 63);
            }
        });
    });
    // Merged and ranked a part of the words at a time: the colours that
    // occur before each word.
    constexpr std::size_t WordPart = 16384;
    auto set = std::make_shared<ColourSet>();
    Occurring& occurring = set->occurring;
    occurring.assign(Words, 0);
    std::vector<std::uint32_t> partColours((Words + WordPart - 1) / WordPart, 0);
    forEachPart(Words, WordPart, [&](std::size_t begin, std::size_t end) {
        std::uint32_t n = 0;
        for (std::size_t w = begin; w < end; ++w) {
            std::uint64_t word = 0;
            for (const Occurring& bits : seen)
                if (!bits.empty())
                    word |= bits[w];
            occurring[w] = word;
            n += std::uint32_t(popCount(word));
        }
        partColours[begin / WordPart] = n;
    });
    seen.clear();
    std::vector<std::uint32_t> partBefore(partColours.size());
    std::size_t distinct = 0;
    for (std::size_t k = 0; k < partColours.size(); ++k) {
        partBefore[k] = std::uint32_t(distinct);
        distinct += partColours[k];
    }
    if (distinct > AreaColours::maximumColours)
        return nullptr;

    set->before.resize(Words);
    set->colours.resize(distinct);
    forEachPart(Words, WordPart, [&](std::size_t begin, std::size_t end) {
        std::uint32_t n = partBefore[begin / WordPart];
        for (std::size_t w = begin; w < end; ++w) {
            set->before[w] = n;
            for (std::uint64_t bits = occurring[w]; bits != 0; bits &= bits - 1)
                set->colours[n++] = std::uint32_t(w * 64 + std::size_t(__builtin_ctzll(bits)));
        }
    });
    return set;
}

// The colour set of a whole image, kept for the last image asked for (by its
// cache key, which changes whenever its pixels do): the picks of a photo are
// mostly over the same image, and so its colours are found once. An image of
// too many colours is remembered as such.
std::shared_ptr<const ColourSet> imageColourSet(const QImage& image)
{
    static QMutex mutex;
    static qint64 key = 0;
    static bool known = false;
    static std::shared_ptr<const ColourSet> kept;
    {
        QMutexLocker lock(&mutex);
        if (known && key == image.cacheKey())
            return kept;
    }
    std::shared_ptr<const ColourSet> set = colourSetOf(image, image.rect());
    QMutexLocker lock(&mutex);
    key = image.cacheKey();
    known = true;
    kept = set;
    return set;
}

} // namespace

bool AreaColours::count(const QImage& image, const QRect& area)
{
    m_colours.clear();
    m_counts.clear();
    m_pixels = 0;
    m_imageSet.reset();
    m_setIndex.clear();
    if (area.isEmpty())
        return true;
    // An area of most of the image is counted against the image's colours,
    // found once; a smaller one against its own, which take less finding.
    const bool mostOfImage = 2 * qint64(area.width()) * area.height() >= qint64(image.width()) * image.height();
    std::shared_ptr<const ColourSet> set = mostOfImage ? imageColourSet(image) : nullptr;
    const bool imageWide = set != nullptr;
    if (!set)
        set = colourSetOf(image, area);
    if (!set)
        return false;
    const std::size_t distinct = set->colours.size();

    // How often each occurs: each thread counts its bands by rank (at most
    // the area's pixels, well within 32 bits for an image the program
    // holds), then the counts are added up.
    Ranks ranks;
    ranks.occurring = &set->occurring;
    ranks.before = &set->before;
    const QVector<QRect> bands = areaBands(area);
    std::vector<std::vector<std::uint32_t>> counted(static_cast<std::size_t>(bandShares(bands)));
    forEachBand(bands, counted, [&](int i, std::vector<std::uint32_t>& counts) {
        if (counts.empty())
            counts.assign(distinct, 0);
#if defined(__x86_64__)
        if (hasPopcnt()) {
            countBandWithPopcnt(image, bands.at(i), ranks, counts);
            return;
        }
#endif
        countBand(image, bands.at(i), ranks, counts);
    });
    std::vector<std::uint64_t> counts(distinct, 0);
    forEachPart(distinct, 65536, [&](std::size_t begin, std::size_t end) {
        for (const std::vector<std::uint32_t>& part : counted)
            if (!part.empty())
                for (std::size_t k = begin; k < end; ++k)
                    counts[k] += part[k];
    });
    m_pixels = qint64(area.width()) * area.height();
    if (!imageWide) {
        m_colours = set->colours;
        m_counts = std::move(counts);
        return true;
    }
    // Only the colours of the image that occur in the area, in order: each
    // part's are found, then put in place after those of the parts before.
    constexpr std::size_t Part = 65536;
    std::vector<std::size_t> partFound((distinct + Part - 1) / Part, 0);
    forEachPart(distinct, Part, [&](std::size_t begin, std::size_t end) {
        partFound[begin / Part] = std::size_t(std::count_if(counts.begin() + std::ptrdiff_t(begin),
                                                            counts.begin() + std::ptrdiff_t(end),
                                                            [](std::uint64_t n) { return n != 0; }));
    });
    std::vector<std::size_t> partStart(partFound.size());
    std::size_t found = 0;
    for (std::size_t k = 0; k < partFound.size(); ++k) {
        partStart[k] = found;
        found += partFound[k];
    }
    m_imageSet = set;
    if (found == distinct) {
        m_colours = set->colours;
        m_counts = std::move(counts);
        return true;
    }
    m_colours.resize(found);
    m_counts.resize(found);
    m_setIndex.resize(found);
    forEachPart(distinct, Part, [&](std::size_t begin, std::size_t end) {
        std::size_t to = partStart[begin / Part];
        for (std::size_t k = begin; k < end; ++k)
            if (counts[k] != 0) {
                m_colours[to] = set->colours[k];
                m_counts[to] = counts[k];
                m_setIndex[to] = std::uint32_t(k);
                ++to;
            }
    });
    return true;
}

namespace {

// The L*a*b* of colours (0x00rrggbb) through the reading, on every core.
std::vector<LabColour> labOfColourList(const std::vector<std::uint32_t>& list, const PixelReading& reading)
{
    std::vector<LabColour> lab(list.size());
    forEachPart(list.size(), ColourPart, [&](std::size_t begin, std::size_t end) {
        const std::size_t n = end - begin;
        if (!reading.profile.isValid()) {
            labOfPixels(list.data() + begin, n, lab.data() + begin);
            return;
        }
        std::vector<RgbColour> encoded(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t c = list[begin + i];
            encoded[i] = RgbColour{qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0};
        }
        reading.profile.toLab(encoded.data(), lab.data() + begin, int(n));
    });
    return lab;
}

// The L*a*b* of an image's colours through the reading: converted once, and
// kept while the reading stays the same (each is a function of its colour
// alone, so they are the bits a conversion of the area's own would give).
std::shared_ptr<const std::vector<LabColour>> labOfImageColours(const ImageColourSet& set,
                                                                 const PixelReading& reading)
{
    {
        QMutexLocker lock(&set.labMutex);
        if (set.hasLab && set.labProfile.isSameAs(reading.profile))
            return set.lab;
    }
    auto lab = std::make_shared<const std::vector<LabColour>>(labOfColourList(set.colours, reading));
    QMutexLocker lock(&set.labMutex);
    set.hasLab = true;
    set.labProfile = reading.profile;
    set.lab = lab;
    return lab;
}

} // namespace

// The L*a*b* of each of the area's colours through the reading.
LabOfColours labOfColours(const AreaColours& colours, const PixelReading& reading)
{
    if (!colours.m_imageSet)
        return std::make_shared<const std::vector<LabColour>>(labOfColourList(colours.colours(), reading));
    LabOfColours all = labOfImageColours(*colours.m_imageSet, reading);
    if (colours.m_setIndex.empty())
        return all;
    auto lab = std::make_shared<std::vector<LabColour>>(colours.m_setIndex.size());
    forEachPart(lab->size(), ColourPart, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            (*lab)[i] = (*all)[colours.m_setIndex[i]];
    });
    return lab;
}

// The mean of the pixels' L*a*b*: each colour's times its count, summed in
// parts, the parts added in order.
LabColour meanLabOfColours(const AreaColours& colours, const std::vector<LabColour>& lab)
{
    const std::vector<std::uint64_t>& counts = colours.counts();
    std::vector<LabColour> sums(std::size_t(colourParts(lab.size())));
    forEachPart(lab.size(), ColourPart, [&](std::size_t begin, std::size_t end) {
        LabColour sum;
        for (std::size_t i = begin; i < end; ++i) {
            const double n = double(counts[i]);
            sum.L += n * lab[i].L;
            sum.a += n * lab[i].a;
            sum.b += n * lab[i].b;
        }
        sums[begin / ColourPart] = sum;
    });
    LabColour total;
    for (const LabColour& sum : sums) {
        total.L += sum.L;
        total.a += sum.a;
        total.b += sum.b;
    }
    const double n = double(colours.pixels());
    return LabColour{total.L / n, total.a / n, total.b / n};
}

// The root mean square of the encoded values, from whole-number sums of the
// squares, as averageImageArea takes it.
RgbColour rootMeanSquareOfColours(const AreaColours& colours)
{
    const std::vector<std::uint32_t>& list = colours.colours();
    const std::vector<std::uint64_t>& counts = colours.counts();
    std::vector<std::array<std::uint64_t, 3>> sums(std::size_t(colourParts(list.size())));
    forEachPart(list.size(), ColourPart, [&](std::size_t begin, std::size_t end) {
        std::array<std::uint64_t, 3> squares{};
        for (std::size_t i = begin; i < end; ++i) {
            const std::uint64_t r = qRed(list[i]);
            const std::uint64_t g = qGreen(list[i]);
            const std::uint64_t b = qBlue(list[i]);
            squares[0] += counts[i] * r * r;
            squares[1] += counts[i] * g * g;
            squares[2] += counts[i] * b * b;
        }
        sums[begin / ColourPart] = squares;
    });
    std::uint64_t squares[3] = {0, 0, 0};
    for (const std::array<std::uint64_t, 3>& part : sums)
        for (int c = 0; c < 3; ++c)
            squares[c] += part[std::size_t(c)];
    const double n = double(colours.pixels()) * (255.0 * 255.0);
    return RgbColour{std::sqrt(double(squares[0]) / n), std::sqrt(double(squares[1]) / n),
                     std::sqrt(double(squares[2]) / n)};
}

// How far the area's colours lie from mean, each counted as often as it
// occurs: the difference of each colour once, through the vector kernel.
SpreadFigures spreadOfColours(const AreaColours& colours, const std::vector<LabColour>& lab, const LabColour& mean)
{
    const std::vector<std::uint64_t>& counts = colours.counts();
    const deltae2000kernels::Kernel kernel = deltae2000kernels::best();
    static_assert(ColourPart % deltae2000kernels::KernelStep == 0, "parts are whole kernel steps");
    // Each part counted in a spread of its own; whole numbers, merged in any
    // order.
    std::vector<ColourSpread> spreads(std::size_t(colourParts(lab.size())), ColourSpread(mean));
    forEachPart(lab.size(), ColourPart, [&](std::size_t begin, std::size_t end) {
        const std::size_t count = end - begin;
        const std::size_t padded
            = (count + deltae2000kernels::KernelStep - 1) / deltae2000kernels::KernelStep * deltae2000kernels::KernelStep;
        std::vector<float> L(padded, 0.0f), a(padded, 0.0f), b(padded, 0.0f), d(padded);
        for (std::size_t i = 0; i < count; ++i) {
            L[i] = float(lab[begin + i].L);
            a[i] = float(lab[begin + i].a);
            b[i] = float(lab[begin + i].b);
        }
        clearUpperVectorState();
        kernel(L.data(), a.data(), b.data(), padded, mean, d.data());
        ColourSpread& spread = spreads[begin / ColourPart];
        for (std::size_t i = 0; i < count; ++i)
            spread.addToBin(ColourSpread::binOf(d[i]), std::int64_t(counts[begin + i]));
    });
    ColourSpread total(mean);
    for (const ColourSpread& spread : spreads)
        total.merge(spread);
    return total.figures();
}
