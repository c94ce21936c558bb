#include "colour/ColourMetaTypes.h"
#include "colour/ColourConversions.h"
#include "colour/ColourProfile.h"
#include "colour/DeltaE2000.h"
#include "colour/LabConstants.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <cmath>
#include <random>


class TestColourProfile : public QObject
{
    Q_OBJECT

private slots:
    void whiteIsTheProgramsWhite_data();
    void whiteIsTheProgramsWhite();
    void embeddedSrgbGivesTheProgramsOwnValues();
    void wideGamutPrimaries_data();
    void wideGamutPrimaries();
    void lutProfileAgreesWithItsMatrix();
    void batchEqualsOneAtATime();
    void batchAgreesWithLittleCms_data();
    void batchAgreesWithLittleCms();
    void anOpaqueImageShowsAsItsPixelsWithAlphaDo_data();
    void anOpaqueImageShowsAsItsPixelsWithAlphaDo();
    void unusableProfiles_data();
    void unusableProfiles();
    void withoutAProfileNothingChanges();
};

void TestColourProfile::whiteIsTheProgramsWhite_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QString>("description");
    QTest::addRow("Display P3") << TestProfiles::displayP3() << QStringLiteral("Display P3");
    QTest::addRow("Adobe RGB") << TestProfiles::adobeRgb() << QStringLiteral("Adobe RGB (1998)");
    QTest::addRow("P3 as a table") << TestProfiles::displayP3Lut() << QStringLiteral("Display P3 (table)");
}

void TestColourProfile::whiteIsTheProgramsWhite()
{
    QFETCH(QByteArray, icc);
    QFETCH(QString, description);
    QString error;
    const ColourProfile profile = ColourProfile::fromIcc(icc, &error);
    QVERIFY2(profile.isValid(), qPrintable(error));
    QCOMPARE(profile.description(), description);
    // The file's white and black are the white and black of every L*a*b*
    // value in the program.
    const LabColour white = profile.toLab(RgbColour{1.0, 1.0, 1.0});
    QVERIFY2(std::fabs(white.L - 100.0) < 0.01 && std::fabs(white.a) < 0.01 && std::fabs(white.b) < 0.01,
             qPrintable(QStringLiteral("%1 %2 %3").arg(white.L).arg(white.a).arg(white.b)));
    const LabColour black = profile.toLab(RgbColour{0.0, 0.0, 0.0});
    QVERIFY(std::fabs(black.L) < 0.01);
}

void TestColourProfile::embeddedSrgbGivesTheProgramsOwnValues()
{
    // The program's sRGB conversion uses the four-decimal matrices; through
    // Little CMS the same colours land within a few hundredths of ΔE.
    const ColourProfile profile = ColourProfile::fromIcc(TestProfiles::srgb());
    QVERIFY(profile.isValid());
    for (int v = 0; v < 256; v += 15) {
        const RgbColour colours[] = {{v / 255.0, 0.0, 0.0}, {0.0, v / 255.0, 0.0}, {0.0, 0.0, v / 255.0},
                                     {v / 255.0, v / 255.0, v / 255.0}, {v / 255.0, 0.5, 1.0 - v / 255.0}};
        for (const RgbColour& c : colours) {
            const float d = deltaE2000(profile.toLab(c), rgbToLab(c));
            QVERIFY2(d < 0.05f, qPrintable(QStringLiteral("%1 %2 %3: %4").arg(c.r).arg(c.g).arg(c.b).arg(d)));
            bool outside = true;
            const RgbColour shown = profile.toDisplayRgb(c, &outside);
            QVERIFY2(!outside, qPrintable(QStringLiteral("%1 %2 %3 -> %4 %5 %6").arg(c.r).arg(c.g).arg(c.b).arg(shown.r).arg(shown.g).arg(shown.b)));
        }
    }
}

void TestColourProfile::wideGamutPrimaries_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<RgbColour>("pixel");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<double>("minimumShift");
    QTest::addRow("P3 red") << TestProfiles::displayP3() << RgbColour{1.0, 0.0, 0.0} << true << 5.0;
    QTest::addRow("P3 green") << TestProfiles::displayP3() << RgbColour{0.0, 1.0, 0.0} << true << 5.0;
    QTest::addRow("Adobe green") << TestProfiles::adobeRgb() << RgbColour{0.0, 1.0, 0.0} << true << 5.0;
    QTest::addRow("P3 mid grey stays put") << TestProfiles::displayP3() << RgbColour{0.5, 0.5, 0.5} << false << 0.0;
}

void TestColourProfile::wideGamutPrimaries()
{
    QFETCH(QByteArray, icc);
    QFETCH(RgbColour, pixel);
    QFETCH(bool, outside);
    QFETCH(double, minimumShift);
    const ColourProfile profile = ColourProfile::fromIcc(icc);
    // Read as sRGB, the same numbers would be matched as a different colour.
    const float shift = deltaE2000(profile.toLab(pixel), rgbToLab(pixel));
    if (minimumShift > 0.0)
        QVERIFY2(shift > minimumShift, qPrintable(QString::number(shift)));
    else
        QVERIFY2(shift < 0.05f, qPrintable(QString::number(shift)));
    bool marked = !outside;
    const RgbColour shown = profile.toDisplayRgb(pixel, &marked);
    QCOMPARE(marked, outside);
    for (double c : {shown.r, shown.g, shown.b})
        QVERIFY(c >= 0.0 && c <= 1.0);
}

void TestColourProfile::lutProfileAgreesWithItsMatrix()
{
    const ColourProfile matrix = ColourProfile::fromIcc(TestProfiles::displayP3());
    QString error;
    const ColourProfile table = ColourProfile::fromIcc(TestProfiles::displayP3Lut(), &error);
    QVERIFY2(table.isValid(), qPrintable(error));
    for (double r = 0.0; r <= 1.0; r += 0.25)
        for (double g = 0.0; g <= 1.0; g += 0.25)
            for (double b = 0.0; b <= 1.0; b += 0.25) {
                const RgbColour c{r, g, b};
                const float d = deltaE2000(table.toLab(c), matrix.toLab(c));
                QVERIFY2(d < 0.5f, qPrintable(QStringLiteral("%1 %2 %3: %4").arg(r).arg(g).arg(b).arg(d)));
            }
}

void TestColourProfile::batchEqualsOneAtATime()
{
    const ColourProfile profile = ColourProfile::fromIcc(TestProfiles::adobeRgb());
    QVector<RgbColour> colours;
    for (int i = 0; i < 100; ++i)
        colours.append(RgbColour{i / 99.0, 1.0 - i / 99.0, (i * 37 % 100) / 99.0});
    QVector<LabColour> labs(colours.size());
    profile.toLab(colours.constData(), labs.data(), colours.size());
    for (int i = 0; i < colours.size(); ++i) {
        const LabColour one = profile.toLab(colours.at(i));
        QCOMPARE(labs.at(i).L, one.L);
        QCOMPARE(labs.at(i).a, one.a);
        QCOMPARE(labs.at(i).b, one.b);
    }
}

namespace {

// L*a*b* as the program makes it from Little CMS's own transform to XYZ,
// one colour at a time.
QVector<LabColour> labFromLittleCms(const QByteArray& icc, const QVector<RgbColour>& colours)
{
    cmsHPROFILE source = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    cmsHPROFILE xyzProfile = cmsCreateXYZProfile();
    cmsHTRANSFORM toXyz = cmsCreateTransform(source, TYPE_RGB_DBL, xyzProfile, TYPE_XYZ_DBL,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsCloseProfile(source);
    cmsCloseProfile(xyzProfile);
    const cmsCIEXYZ white{labconstants::WhiteX / 100.0, labconstants::WhiteY / 100.0, labconstants::WhiteZ / 100.0};
    QVector<LabColour> labs;
    for (const RgbColour& c : colours) {
        cmsCIEXYZ d50, adapted;
        cmsDoTransform(toXyz, &c, &d50, 1);
        cmsAdaptToIlluminant(&adapted, cmsD50_XYZ(), &white, &d50);
        labs << xyzToLab(100.0 * adapted.X, 100.0 * adapted.Y, 100.0 * adapted.Z);
    }
    cmsDeleteTransform(toXyz);
    return labs;
}

} // namespace

void TestColourProfile::batchAgreesWithLittleCms_data()
{
    QTest::addColumn<QByteArray>("icc");
    // How far a colour of whole 8-bit (or 16-bit) values may land from
    // Little CMS's (other colours are converted by it). Its sum of three
    // single-precision results is within 1e-7 in XYZ; the cube root of
    // L*a*b* magnifies that where a component is small, to about 2.4e-5 at
    // most over a few hundred thousand colours.
    QTest::addColumn<double>("tableTolerance");
    QTest::addRow("Display P3") << TestProfiles::displayP3() << 3e-5;
    QTest::addRow("Adobe RGB") << TestProfiles::adobeRgb() << 3e-5;
    QTest::addRow("curves with an offset") << TestProfiles::offsetCurve() << 3e-5;
    // Table profiles are read through Little CMS for every colour.
    QTest::addRow("table") << TestProfiles::displayP3Lut() << 1e-9;
    QTest::addRow("table over a matrix") << TestProfiles::tableOverMatrix() << 1e-9;
    QTest::addRow("matrix to L*a*b*") << TestProfiles::matrixToLab() << 1e-9;
}

void TestColourProfile::batchAgreesWithLittleCms()
{
    QFETCH(QByteArray, icc);
    QFETCH(double, tableTolerance);
    const ColourProfile profile = ColourProfile::fromIcc(icc);
    QVERIFY(profile.isValid());
    // Whole 8-bit values, runs of others among them (of which whole 16-bit
    // ones), and every grey.
    enum Kind { EightBit, SixteenBit, Other };
    QVector<RgbColour> colours;
    QVector<Kind> kinds;
    std::mt19937 random(5);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> word(0, 65535);
    for (int i = 0; i < 20000; ++i) {
        const int others = i % 7 == 0 ? int(random() % 4) : 0;
        for (int k = 0; k < others; ++k) {
            colours << RgbColour{word(random) / 65535.0, byte(random) / 255.0, (byte(random) + 0.5) / 256.0};
            kinds << Other;
            colours << RgbColour{word(random) / 65535.0, word(random) / 65535.0, word(random) / 65535.0};
            kinds << SixteenBit;
        }
        colours << RgbColour{byte(random) / 255.0, byte(random) / 255.0, byte(random) / 255.0};
        kinds << EightBit;
    }
    for (int v = 0; v < 256; ++v) {
        colours << RgbColour{v / 255.0, v / 255.0, v / 255.0};
        kinds << EightBit;
    }
    const QVector<LabColour> expected = labFromLittleCms(icc, colours);
    QVector<LabColour> labs(colours.size());
    profile.toLab(colours.constData(), labs.data(), colours.size());
    for (int i = 0; i < colours.size(); ++i) {
        const double d = std::fmax(std::fabs(labs.at(i).L - expected.at(i).L),
                                   std::fmax(std::fabs(labs.at(i).a - expected.at(i).a),
                                             std::fabs(labs.at(i).b - expected.at(i).b)));
        const RgbColour& c = colours.at(i);
        QVERIFY2(d <= (kinds.at(i) == Other ? 1e-9 : tableTolerance),
                 qPrintable(QStringLiteral("%1 %2 %3: %4").arg(c.r).arg(c.g).arg(c.b).arg(d)));
    }

    // A colour's L*a*b* is the same whatever the profile converted before:
    // each 16-bit colour alone, through a fresh profile, and again after a
    // large pick had the tables made.
    for (int round = 0; round < 2; ++round) {
        const ColourProfile fresh = ColourProfile::fromIcc(icc);
        if (round == 1)
            fresh.prepareForDeepColours(ColourProfile::ManyDeepColours);
        for (int i = 0; i < colours.size(); ++i) {
            if (kinds.at(i) != SixteenBit)
                continue;
            const LabColour alone = fresh.toLab(colours.at(i));
            QVERIFY(alone.L == labs.at(i).L && alone.a == labs.at(i).a && alone.b == labs.at(i).b);
        }
    }
}

void TestColourProfile::anOpaqueImageShowsAsItsPixelsWithAlphaDo_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addRow("Display P3") << TestProfiles::displayP3();
    QTest::addRow("Adobe RGB") << TestProfiles::adobeRgb();
    QTest::addRow("table profile") << TestProfiles::displayP3Lut();
}

// An opaque image is converted without its alpha: each pixel still shows
// the colour the same pixel shows with alpha carried across, opaque, in
// place and into another image, on one core or on all.
void TestColourProfile::anOpaqueImageShowsAsItsPixelsWithAlphaDo()
{
    QFETCH(QByteArray, icc);
    const ColourProfile profile = ColourProfile::fromIcc(icc);
    QVERIFY(profile.isValid());
    // Every value of each channel, beside values of the others that vary.
    QImage opaque(256, 67, QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y)
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgb(x, (x * 7 + y * 31) % 256, (x * 13 + y * 5) % 256));

    QImage expected = opaque.convertToFormat(QImage::Format_ARGB32);
    QVERIFY(profile.convertForDisplay(expected));
    expected = expected.convertToFormat(QImage::Format_RGB32);

    QImage inPlace = opaque.copy();
    QVERIFY(profile.convertForDisplay(inPlace, ColourProfile::Threads::CallingThread));
    QCOMPARE(inPlace, expected);
    // Into an image whose alpha is none, which the conversion makes whole.
    QImage into(opaque.size(), QImage::Format_ARGB32);
    into.fill(Qt::transparent);
    QVERIFY(profile.convertForDisplay(opaque, into));
    QCOMPARE(into.convertToFormat(QImage::Format_RGB32), expected);
    for (int y = 0; y < into.height(); ++y)
        for (int x = 0; x < into.width(); ++x)
            QCOMPARE(qAlpha(into.pixel(x, y)), 255);
}

void TestColourProfile::unusableProfiles_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QString>("error");
    const QByteArray p3 = TestProfiles::displayP3();
    QTest::addRow("empty") << QByteArray() << QStringLiteral("the profile is empty");
    QTest::addRow("truncated") << p3.left(100) << QStringLiteral("the profile cannot be read");
    QByteArray scrambled = p3;
    for (int i = 128; i < scrambled.size(); ++i)
        scrambled[i] = char(scrambled.at(i) ^ 0x5a);
    QTest::addRow("damaged tags") << scrambled << QString();
    QTest::addRow("not for an image") << TestProfiles::saveProfile(cmsCreateLab4Profile(nullptr), "Lab")
                                      << QStringLiteral("the profile is not for RGB, grey or CMYK images");
    QTest::addRow("not a profile") << QByteArray(500, 'x') << QStringLiteral("the profile cannot be read");
}

void TestColourProfile::unusableProfiles()
{
    QFETCH(QByteArray, icc);
    QFETCH(QString, error);
    QString why;
    const ColourProfile profile = ColourProfile::fromIcc(icc, &why);
    QVERIFY(!profile.isValid());
    QVERIFY(!why.isEmpty());
    if (!error.isEmpty())
        QCOMPARE(why, error);
}

void TestColourProfile::withoutAProfileNothingChanges()
{
    const ColourProfile none;
    QVERIFY(!none.isValid());
    const RgbColour c{0.2, 0.4, 0.6};
    const LabColour lab = none.toLab(c);
    const LabColour own = rgbToLab(c);
    QCOMPARE(lab.L, own.L);
    QCOMPARE(lab.a, own.a);
    QCOMPARE(lab.b, own.b);
    bool outside = true;
    const RgbColour shown = none.toDisplayRgb(c, &outside);
    QVERIFY(!outside);
    QCOMPARE(shown.r, c.r);
}

TINTWISE_TEST_MAIN(TestColourProfile)
#include "tst_colourprofile.moc"
