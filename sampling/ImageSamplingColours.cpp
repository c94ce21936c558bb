#include "sampling/ImageSamplingColours.h"

#include "sampling/ImageSamplingRows.h"

#include <QImage>

namespace {

constexpr std::size_t Words = (std::size_t(1) << 24) / 64;

// Which colours occur: bit c of the 2^24 (2 MiB).
using Occurring = std::vector<std::uint64_t>;

struct Ranks
{
    const Occurring* occurring = nullptr;
    // The colours that occur in the words before each word.
    std::vector<std::uint32_t> before;
};

// Counts the pixels of a band by the rank of their colour among those that
// occur.
void countBand(const QImage& image, const QRect& band, const Ranks& ranks, std::vector<std::uint32_t>& counts)
{
    forEachPixelRow(image, band, [&](const QRgb* line, int n) {
        for (int x = 0; x < n; ++x) {
            const std::uint32_t c = line[x] & 0xffffffu;
            const std::uint64_t word = (*ranks.occurring)[c >> 6];
            ++counts[ranks.before[c >> 6]
                     + std::uint32_t(__builtin_popcountll(word & ((std::uint64_t(1) << (c & 63)) - 1)))];
        }
    });
}

#if defined(__x86_64__)
// The same with the processor's population count instruction, which the
// x86-64 baseline lacks.
__attribute__((target("popcnt"))) void countBandWithPopcnt(const QImage& image, const QRect& band,
                                                           const Ranks& ranks, std::vector<std::uint32_t>& counts)
{
    forEachPixelRow(image, band, [&](const QRgb* line, int n) {
        for (int x = 0; x < n; ++x) {
            const std::uint32_t c = line[x] & 0xffffffu;
            const std::uint64_t word = (*ranks.occurring)[c >> 6];
            ++counts[ranks.before[c >> 6]
                     + std::uint32_t(__builtin_popcountll(word & ((std::uint64_t(1) << (c & 63)) - 1)))];
        }
    });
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

} // namespace

bool AreaColours::count(const QImage& image, const QRect& area)
{
    m_colours.clear();
    m_counts.clear();
    m_pixels = 0;
    if (area.isEmpty())
        return true;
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
    Occurring occurring(Words, 0);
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
    if (distinct > maximumColours)
        return false;

    Ranks ranks;
    ranks.occurring = &occurring;
    ranks.before.resize(Words);
    m_colours.resize(distinct);
    forEachPart(Words, WordPart, [&](std::size_t begin, std::size_t end) {
        std::uint32_t n = partBefore[begin / WordPart];
        for (std::size_t w = begin; w < end; ++w) {
            ranks.before[w] = n;
            for (std::uint64_t bits = occurring[w]; bits != 0; bits &= bits - 1)
                m_colours[n++] = std::uint32_t(w * 64 + std::size_t(__builtin_ctzll(bits)));
        }
    });

    // How often each occurs: each thread counts its bands by rank (at most
    // the area's pixels, well within 32 bits for an image the program
    // holds), then the counts are added up.
    std::vector<std::vector<std::uint32_t>> counted(static_cast<std::size_t>(shares));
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
    m_counts.assign(distinct, 0);
    forEachPart(distinct, 65536, [&](std::size_t begin, std::size_t end) {
        for (const std::vector<std::uint32_t>& counts : counted)
            if (!counts.empty())
                for (std::size_t k = begin; k < end; ++k)
                    m_counts[k] += counts[k];
    });
    m_pixels = qint64(area.width()) * area.height();
    return true;
}
