// The spread of colours around a reference: quantiles from binned counts.
#include "colour/ColourSpread.h"
#include "colour/DeltaE2000.h"

#include <QtTest>

#include <cmath>

#include "support/TestMain.h"

class TestColourSpread : public QObject
{
    Q_OBJECT

private slots:
    void flatPatchHasNoSpread();
    void quantiles_data();
    void quantiles();
    void mergedBandsEqualOneSpread();
    void words_data();
    void words();
    void largestPairDifference();
};

void TestColourSpread::flatPatchHasNoSpread()
{
    const LabColour grey{50.0, 0.0, 0.0};
    ColourSpread spread(grey);
    for (int i = 0; i < 1000; ++i)
        spread.add(grey);
    QCOMPARE(spread.count(), std::int64_t(1000));
    QCOMPARE(spread.median(), 0.0);
    QCOMPARE(spread.percentile95(), 0.0);
    QCOMPARE(ColourSpread().median(), 0.0);
}

void TestColourSpread::quantiles_data()
{
    QTest::addColumn<QVector<float>>("differences");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("p95");
    QTest::addRow("one value") << QVector<float>{2.344f} << 2.34 << 2.34;
    QTest::addRow("rounded to two decimals") << QVector<float>{0.004f, 0.006f, 1.005f} << 0.01 << 1.0;
    // 19 of 20 at 1, one outlier at 40: the outlier is past the 95th percentile.
    QVector<float> outlier(19, 1.0f);
    outlier << 40.0f;
    QTest::addRow("one outlier in twenty") << outlier << 1.0 << 1.0;
    outlier << 40.0f;
    QTest::addRow("two outliers in twenty-one") << outlier << 1.0 << 40.0;
    QTest::addRow("beyond 100 and NaN in the last bin")
        << QVector<float>{250.0f, std::nanf(""), 3.0f} << 100.0 << 100.0;
}

void TestColourSpread::quantiles()
{
    QFETCH(QVector<float>, differences);
    QFETCH(double, median);
    QFETCH(double, p95);
    ColourSpread spread;
    for (float d : differences)
        spread.addDifference(d);
    QCOMPARE(spread.median(), median);
    QCOMPARE(spread.percentile95(), p95);
}

void TestColourSpread::mergedBandsEqualOneSpread()
{
    const LabColour mean{50.0, 10.0, 10.0};
    ColourSpread whole(mean), first(mean), second(mean);
    for (int i = 0; i < 400; ++i) {
        const LabColour lab{40.0 + i % 23, 10.0 - i % 7, 5.0 + i % 11};
        whole.add(lab);
        (i < 150 ? first : second).add(lab);
    }
    first.merge(second);
    QCOMPARE(first.count(), whole.count());
    QCOMPARE(first.median(), whole.median());
    QCOMPARE(first.percentile95(), whole.percentile95());
    QVERIFY(whole.median() > 1.0);
}

void TestColourSpread::words_data()
{
    QTest::addColumn<double>("deltaE");
    QTest::addColumn<QString>("word");
    QTest::addRow("0") << 0.0 << QStringLiteral("uniform");
    QTest::addRow("0.99") << 0.99 << QStringLiteral("uniform");
    QTest::addRow("1") << 1.0 << QStringLiteral("textured");
    QTest::addRow("2.99") << 2.99 << QStringLiteral("textured");
    QTest::addRow("3") << 3.0 << QStringLiteral("mixed");
}

void TestColourSpread::words()
{
    QFETCH(double, deltaE);
    QFETCH(QString, word);
    QCOMPARE(uniformityWord(uniformityOf(deltaE)), word);
}

void TestColourSpread::largestPairDifference()
{
    const LabColour red{53.24, 80.09, 67.2}, nearRed{53.0, 79.0, 66.0}, blue{32.3, 79.19, -107.86};
    QCOMPARE(::largestPairDifference({}), 0.0);
    QCOMPARE(::largestPairDifference({red}), 0.0);
    QCOMPARE(::largestPairDifference({red, nearRed, blue}),
             double(std::max(deltaE2000(red, blue), deltaE2000(nearRed, blue))));
}

TINTWISE_TEST_MAIN(TestColourSpread)
#include "tst_colourspread.moc"
