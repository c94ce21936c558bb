#include "colour/ColourConversions.h"
#include "colour/DeltaE2000.h"
#include "sampling/EmbeddedProfile.h"
#include "sampling/ImageSampling.h"
#include "sampling/PickedColour.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

#include <cmath>

// Picks from files that say which colour space their numbers are in.
class TestProfiledSampling : public QObject
{
    Q_OBJECT

private slots:
    void readsTheEmbeddedProfile_data();
    void readsTheEmbeddedProfile();
    void readsATableProfileQtCannotUse();
    void malformedFilesGiveNoProfile_data();
    void malformedFilesGiveNoProfile();
    void pickEqualsLittleCmsOwnTransform_data();
    void pickEqualsLittleCmsOwnTransform();
    void wideGamutRedIsAnotherColour();
    void withoutAProfileTodaysNumbers_data();
    void withoutAProfileTodaysNumbers();
    void sixteenBitsKeepTheirPrecision();
    void averagesOfPicks();

private:
    QString fixture(const QString& name) const { return QDir::homePath() + QLatin1Char('/') + name; }
};

namespace {

QImage patchImage(const QColor& colour, const QByteArray& icc)
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(colour);
    if (!icc.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(icc));
    return image;
}

// A PNG written by Qt with an iCCP chunk put in by hand, for a profile Qt
// itself cannot read.
QByteArray pngWithProfile(const QImage& image, const QByteArray& icc)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    uLongf size = compressBound(uLong(icc.size()));
    QByteArray compressed(int(size), '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(icc.constData()),
             uLong(icc.size()));
    compressed.resize(int(size));
    const QByteArray data = QByteArray("test", 4) + QByteArray(2, '\0') + compressed;
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray typed = "iCCP" + data;
    chunk += typed;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
                          crc.data());
    chunk += crc;
    // After the signature and the 25-byte IHDR chunk.
    png.insert(8 + 25, chunk);
    return png;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Little CMS's own chain, written out independently: the profile to XYZ D50,
// Bradford to D65, Little CMS's XYZ to L*a*b* against the same white.
LabColour littleCmsLab(const QByteArray& icc, const RgbColour& pixel)
{
    cmsHPROFILE source = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    cmsHPROFILE xyz = cmsCreateXYZProfile();
    cmsHTRANSFORM t = cmsCreateTransform(source, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    const double in[3] = {pixel.r, pixel.g, pixel.b};
    cmsCIEXYZ d50, d65;
    cmsDoTransform(t, in, &d50, 1);
    const cmsCIEXYZ white{0.95047, 1.0, 1.08883};
    cmsAdaptToIlluminant(&d65, cmsD50_XYZ(), &white, &d50);
    cmsCIELab lab;
    cmsXYZ2Lab(&white, &lab, &d65);
    cmsDeleteTransform(t);
    cmsCloseProfile(xyz);
    cmsCloseProfile(source);
    return LabColour{lab.L, lab.a, lab.b};
}

} // namespace

void TestProfiledSampling::readsTheEmbeddedProfile_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("icc");
    QTest::addRow("PNG, Display P3") << QStringLiteral("png") << TestProfiles::displayP3();
    QTest::addRow("JPEG, Display P3") << QStringLiteral("jpg") << TestProfiles::displayP3();
    QTest::addRow("TIFF, Adobe RGB") << QStringLiteral("tif") << TestProfiles::adobeRgb();
    QTest::addRow("JPEG, Adobe RGB") << QStringLiteral("jpg") << TestProfiles::adobeRgb();
    QTest::addRow("PNG without a profile") << QStringLiteral("png") << QByteArray();
    QTest::addRow("JPEG without a profile") << QStringLiteral("jpg") << QByteArray();
}

void TestProfiledSampling::readsTheEmbeddedProfile()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, icc);
    const QString path = fixture(QStringLiteral("patch.") + format);
    QVERIFY(patchImage(QColor(200, 30, 40), icc).save(path));
    QCOMPARE(readEmbeddedProfile(path), icc);
}

void TestProfiledSampling::readsATableProfileQtCannotUse()
{
    const QByteArray table = TestProfiles::displayP3Lut();
    const QString path = fixture(QStringLiteral("table.png"));
    QVERIFY(writeFile(path, pngWithProfile(patchImage(Qt::red, QByteArray()), table)));
    QVERIFY(!QImage(path).isNull());
    QCOMPARE(readEmbeddedProfile(path), table);
    QVERIFY(ColourProfile::fromIcc(readEmbeddedProfile(path)).isValid());
}

void TestProfiledSampling::malformedFilesGiveNoProfile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        patchImage(Qt::red, TestProfiles::displayP3()).save(&buffer, "PNG");
    }
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        patchImage(Qt::red, TestProfiles::displayP3()).save(&buffer, "JPEG");
    }
    QTest::addRow("empty file") << QByteArray();
    QTest::addRow("PNG cut inside its profile") << png.left(60);
    QByteArray corrupt = png;
    corrupt[8 + 25 + 8 + 10] = char(0xff);
    corrupt[8 + 25 + 8 + 11] = char(0xff);
    QTest::addRow("PNG with a damaged zlib stream") << corrupt;
    QTest::addRow("JPEG cut inside its profile") << jpeg.left(100);
    QByteArray huge = png.left(8 + 25);
    huge += QByteArray::fromHex("7fffffff") + "iCCP";
    QTest::addRow("PNG chunk claiming 2 GiB") << huge;
    QTest::addRow("TIFF header pointing nowhere") << QByteArray("II*\0\xff\xff\xff\x7f", 8);
    QTest::addRow("not an image") << QByteArray("just some text, no picture");
}

void TestProfiledSampling::malformedFilesGiveNoProfile()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(readEmbeddedProfile(buffer), QByteArray());
}

void TestProfiledSampling::pickEqualsLittleCmsOwnTransform_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QColor>("colour");
    QTest::addRow("P3 PNG, orange") << QStringLiteral("png") << TestProfiles::displayP3() << QColor(230, 120, 20);
    QTest::addRow("P3 PNG, deep blue") << QStringLiteral("png") << TestProfiles::displayP3() << QColor(20, 30, 160);
    QTest::addRow("Adobe JPEG, grey") << QStringLiteral("jpg") << TestProfiles::adobeRgb() << QColor(128, 128, 128);
    QTest::addRow("Adobe PNG, green") << QStringLiteral("png") << TestProfiles::adobeRgb() << QColor(40, 200, 60);
}

void TestProfiledSampling::pickEqualsLittleCmsOwnTransform()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, icc);
    QFETCH(QColor, colour);
    const QString path = fixture(QStringLiteral("pick.") + format);
    QVERIFY(patchImage(colour, icc).save(path, nullptr, 100));
    const QImage image(path);
    PixelReading reading;
    reading.profile = ColourProfile::fromIcc(readEmbeddedProfile(path));
    QVERIFY(reading.profile.isValid());
    for (ColourAveragingMode mode : {ColourAveragingMode::Rgb, ColourAveragingMode::Lab}) {
        const PickedColour pick = pickImageArea(image, QRect(4, 4, 3, 3), mode, reading);
        // The file's own numbers are shown.
        const QRgb pixel = image.pixel(5, 5);
        QVERIFY(std::fabs(pick.rgb.r - qRed(pixel) / 255.0) < 1e-4);
        QVERIFY(std::fabs(pick.rgb.b - qBlue(pixel) / 255.0) < 1e-4);
        const LabColour expected = littleCmsLab(icc, RgbColour{qRed(pixel) / 255.0, qGreen(pixel) / 255.0,
                                                               qBlue(pixel) / 255.0});
        QVERIFY2(std::fabs(pick.lab.L - expected.L) < 0.01 && std::fabs(pick.lab.a - expected.a) < 0.01
                     && std::fabs(pick.lab.b - expected.b) < 0.01,
                 qPrintable(QStringLiteral("%1 %2 %3 against %4 %5 %6")
                                .arg(pick.lab.L)
                                .arg(pick.lab.a)
                                .arg(pick.lab.b)
                                .arg(expected.L)
                                .arg(expected.a)
                                .arg(expected.b)));
    }
}

void TestProfiledSampling::wideGamutRedIsAnotherColour()
{
    const QString path = fixture(QStringLiteral("p3red.png"));
    QVERIFY(patchImage(Qt::red, TestProfiles::displayP3()).save(path));
    PixelReading reading;
    reading.profile = ColourProfile::fromIcc(readEmbeddedProfile(path));
    const PickedColour pick = pickImageArea(QImage(path), QRect(0, 0, 1, 1), ColourAveragingMode::Rgb, reading);
    QCOMPARE(pick.rgb.r, 1.0);
    QVERIFY(deltaE2000(pick.lab, rgbToLab(RgbColour{1.0, 0.0, 0.0})) > 5.0f);
    QVERIFY(pick.outOfGamut);
    QCOMPARE(pick.display.r, 1.0);
}

void TestProfiledSampling::withoutAProfileTodaysNumbers_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<bool>("useProfiles");
    QTest::addRow("no profile in the file") << QByteArray() << true;
    QTest::addRow("P3 file, profiles turned off") << TestProfiles::displayP3() << false;
}

void TestProfiledSampling::withoutAProfileTodaysNumbers()
{
    QFETCH(QByteArray, icc);
    QFETCH(bool, useProfiles);
    QImage image(9, 9, QImage::Format_RGB32);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            image.setPixel(x, y, qRgb(20 * x + 3, 27 * y, 200 - 10 * x));
    const QString path = fixture(QStringLiteral("plain.png"));
    if (!icc.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(icc));
    QVERIFY(image.save(path));
    const QImage loaded(path);
    PixelReading reading;
    if (useProfiles) {
        reading.profile = ColourProfile::fromIcc(readEmbeddedProfile(path));
        reading.fullDepth = true;
    }
    for (ColourAveragingMode mode : {ColourAveragingMode::Rgb, ColourAveragingMode::Lab}) {
        const PickedColour pick = pickImageArea(loaded, QRect(1, 2, 7, 5), mode, reading);
        const RgbColour today = averageImageArea(loaded, QRect(1, 2, 7, 5), mode);
        // To the last bit.
        QCOMPARE(pick.rgb.r, today.r);
        QCOMPARE(pick.rgb.g, today.g);
        QCOMPARE(pick.rgb.b, today.b);
        QCOMPARE(pick.lab.L, rgbToLab(today).L);
        QCOMPARE(pick.display.g, today.g);
        QVERIFY(!pick.outOfGamut);
    }
}

void TestProfiledSampling::sixteenBitsKeepTheirPrecision()
{
    // A smooth 16-bit gradient: neighbouring pixels differ by less than one
    // 8-bit step.
    QImage image(32, 32, QImage::Format_RGBA64);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixelColor(x, y, QColor(QRgba64::fromRgba64(quint16(20000 + 37 * x + 11 * y), 30000, 40000, 65535)));
    const QString path = fixture(QStringLiteral("gradient16.png"));
    QVERIFY(image.save(path));
    const QImage loaded(path);
    QVERIFY(isSixteenBitFormat(loaded.format()));

    PixelReading full;
    full.fullDepth = true;
    const QRect area(10, 10, 9, 9);
    const PickedColour deep = pickImageArea(loaded, area, ColourAveragingMode::Rgb, full);
    const PickedColour shallow = pickImageArea(loaded, area, ColourAveragingMode::Rgb, PixelReading());

    double squares = 0.0;
    for (int y = 10; y < 19; ++y)
        for (int x = 10; x < 19; ++x) {
            const double v = (20000 + 37 * x + 11 * y) / 65535.0;
            squares += v * v;
        }
    const double exact = std::sqrt(squares / 81.0);
    QVERIFY2(std::fabs(deep.rgb.r - exact) < 1e-9, qPrintable(QString::number(deep.rgb.r - exact)));
    // The 8-bit reading is off in the fifth decimal or earlier.
    QVERIFY2(std::fabs(shallow.rgb.r - exact) > 1e-5, qPrintable(QString::number(shallow.rgb.r - exact)));
    QVERIFY(std::fabs(deep.rgb.g - 30000 / 65535.0) < 1e-12);
}

void TestProfiledSampling::averagesOfPicks()
{
    const ColourProfile p3 = ColourProfile::fromIcc(TestProfiles::displayP3());
    const QVector<PickedColour> picks{pickedColour(RgbColour{0.8, 0.2, 0.1}, p3),
                                      pickedColour(RgbColour{0.6, 0.3, 0.2}, p3)};
    const PickedColour lab = averagePickedColours(picks, ColourAveragingMode::Lab, p3);
    QVERIFY(std::fabs(lab.lab.L - (picks[0].lab.L + picks[1].lab.L) / 2) < 1e-9);
    // The encoded value shown for the mean gives that mean back.
    QVERIFY(deltaE2000(p3.toLab(lab.rgb), lab.lab) < 0.01f);
    const PickedColour rgb = averagePickedColours(picks, ColourAveragingMode::Rgb, p3);
    QVERIFY(std::fabs(rgb.rgb.r - std::sqrt((0.64 + 0.36) / 2)) < 1e-12);
    // Without a profile, the program's own averageColours.
    const ColourProfile none;
    const QVector<PickedColour> plain{pickedColour(RgbColour{0.8, 0.2, 0.1}, none),
                                      pickedColour(RgbColour{0.6, 0.3, 0.2}, none)};
    const RgbColour today = averageColours({plain[0].rgb, plain[1].rgb}, ColourAveragingMode::Lab);
    QCOMPARE(averagePickedColours(plain, ColourAveragingMode::Lab, none).rgb.r, today.r);
}

TINTWISE_TEST_MAIN(TestProfiledSampling)
#include "tst_profiledsampling.moc"
