#include "colour/ColourConversions.h"
#include "colour/DeltaE2000Batch.h"
#include "colour/LightnessIndex.h"
#include "colour/RankKey.h"
#include "support/TestMain.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

// A search that skips entries must list exactly what scoring every entry
// lists: the same rows, in the same order, with the same differences.
class TestLightnessIndex : public QObject
{
    Q_OBJECT

private slots:
    void listsWhatAFullRankingLists_data();
    void listsWhatAFullRankingLists();
};

namespace {

LabArrays randomTable(int size, unsigned seed, bool awkward)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    LabArrays labs;
    for (int i = 0; i < size; ++i) {
        RgbColour c{channel(random) / 255.0, channel(random) / 255.0, channel(random) / 255.0};
        if (awkward) {
            // Hand-edited tables: duplicates (ties), components beyond 0..1
            // (L* beyond 100) and values with no L*a*b* at all.
            if (i % 7 == 0 && i > 0)
                c = RgbColour{labs.at(std::size_t(i - 1)).L / 100.0, 0.5, 0.5};
            if (i % 13 == 0)
                c = RgbColour{1.6, 1.2, -0.4};
            if (i % 29 == 0) {
                labs.append(LabColour{std::nan(""), 0.0, 0.0});
                continue;
            }
        }
        labs.append(rgbToLab(c));
        if (awkward && i % 11 == 0)
            labs.append(labs.at(labs.size() - 1));
    }
    return labs;
}

// Every entry scored by the same kernel, NaN taken as +infinity, a stable sort
// by difference, and the rows listed cut from it.
std::vector<RankedEntry> fullRanking(const LabArrays& table, const LabColour& sample, const ListedRows& listed)
{
    std::vector<float> differences(table.size());
    deltaE2000Batch(table, 0, table.size(), sample, differences.data());
    std::vector<RankedEntry> ranked;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const float d = std::isnan(differences[i]) ? std::numeric_limits<float>::infinity() : differences[i];
        ranked.push_back(RankedEntry{int(i), d});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedEntry& x, const RankedEntry& y) { return rankKey(x.deltaE) < rankKey(y.deltaE); });
    ranked.resize(std::min(ranked.size(), listed.capacity()));
    ranked.resize(std::size_t(listed.listedCount(ranked)));
    return ranked;
}

} // namespace

void TestLightnessIndex::listsWhatAFullRankingLists_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("awkward");
    QTest::addColumn<int>("rule");
    QTest::addColumn<int>("count");
    QTest::addRow("rule of 4, 5,000 entries") << 5000 << false << 4 << 0;
    QTest::addRow("rule of 1, ties and hand-edited values") << 3000 << true << 1 << 0;
    QTest::addRow("rule of 8, ties and hand-edited values") << 3000 << true << 8 << 0;
    QTest::addRow("first 100") << 4000 << true << 0 << 100;
    QTest::addRow("first 1") << 4000 << false << 0 << 1;
    QTest::addRow("more than the table") << 40 << true << 0 << 500;
    QTest::addRow("a single entry") << 1 << false << 4 << 0;
}

void TestLightnessIndex::listsWhatAFullRankingLists()
{
    QFETCH(int, size);
    QFETCH(bool, awkward);
    QFETCH(int, rule);
    QFETCH(int, count);
    const LabArrays table = randomTable(size, unsigned(size) * 31 + unsigned(rule), awkward);
    const LightnessIndex index(table);
    const ListedRows listed = count > 0 ? ListedRows::first(count) : ListedRows::listingRule(rule);

    std::mt19937 random(99);
    std::uniform_real_distribution<double> L(-5.0, 105.0), ab(-110.0, 110.0);
    for (int q = 0; q < 60; ++q) {
        // Some samples sit exactly on an entry, for ties at zero.
        const LabColour sample = q % 5 == 0 ? table.at(std::size_t(q) % table.size()) : LabColour{L(random), ab(random), ab(random)};
        if (std::isnan(sample.L))
            continue;
        const std::vector<RankedEntry> full = fullRanking(table, sample, listed);
        const MatchRanking near = rankNearestEntries(index, sample, listed);
        QCOMPARE(near.rows().size(), full.size());
        for (std::size_t i = 0; i < full.size(); ++i) {
            QCOMPARE(near.rows()[i].index, full[i].index);
            QCOMPARE(near.rows()[i].deltaE, full[i].deltaE);
        }
    }
}

TINTWISE_TEST_MAIN(TestLightnessIndex)
#include "tst_lightnessindex.moc"
