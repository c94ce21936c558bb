#include "colour/ColourConversions.h"
#include "colour/ColourProfile.h"
#include "colour/DeltaE2000.h"
#include "sampling/ImageFilePatterns.h"
#include "sampling/ImageFileReader.h"
#include "sampling/LibraryImageReaders.h"
#include "sampling/PickedColour.h"
#include "support/TestMain.h"

#include "sampling/rawdeveloper/DevelopedRawFormat.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <tiffio.h>

#include <cmath>

// Camera RAW through LibRaw, with DNG files written here by libtiff: a
// "camera" whose colour matrix is that of linear sRGB, so the colour each
// patch should develop to is known, stored as the three channels of a
// linear DNG or as the one sample a pixel of a Bayer sensor.
class TestCameraRaw : public QObject
{
    Q_OBJECT

private slots:
    void developedWithTheCameraWhiteBalance_data();
    void developedWithTheCameraWhiteBalance();
    void turnedAsTheFileSays();
    void monochromeSensorGivesGrey();
    void brokenAndOversizedFiles_data();
    void brokenAndOversizedFiles();
    void namesAndPatterns();
    void fileThatAbortsLibRawIsBroken();
    void missingDeveloperIsSaid();
    void developerRepliesChecked_data();
    void developerRepliesChecked();

private:
    QString fixture(const QString& name) const { return QDir::homePath() + QLatin1Char('/') + name; }
};

namespace {

const QRgb patches[] = {qRgb(200, 30, 60), qRgb(30, 180, 90), qRgb(240, 230, 40), qRgb(90, 90, 200),
                        qRgb(128, 128, 128)};
constexpr int patchCount = int(sizeof patches / sizeof patches[0]);
// LibRaw takes no image smaller than 22 pixels a side.
constexpr int block = 24;
constexpr quint16 blackLevel = 256;
constexpr quint16 whiteLevel = 16383; // a 14-bit sensor

double linear(int encoded)
{
    const double v = encoded / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct Dng
{
    bool bayer = false;
    // One sample a pixel without a colour filter: a monochrome camera.
    bool monochrome = false;
    // The camera's white as its channels see it (AsShotNeutral).
    float neutral[3] = {1.0f, 1.0f, 1.0f};
    int orientation = 1;
    // Sides the file declares; 0 for the patches' own.
    uint32_t width = 0;
    uint32_t height = 0;
    bool withPixels = true;
};

// The sensor's sample of a channel for a patch: linear sRGB, as seen under
// the light the neutral describes, between the black and white levels.
quint16 sensorSample(QRgb patch, int channel, const Dng& dng)
{
    const int encoded[3] = {qRed(patch), qGreen(patch), qBlue(patch)};
    const double seen = linear(encoded[channel]) * dng.neutral[channel];
    return quint16(qRound(blackLevel + seen * (whiteLevel - blackLevel)));
}

bool writeDng(const QString& path, const Dng& dng)
{
    const uint32_t width = dng.width ? dng.width : uint32_t(block * patchCount);
    const uint32_t height = dng.height ? dng.height : uint32_t(block);
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    const uint16_t channels = dng.bayer || dng.monochrome ? 1 : 3;
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, uint32_t(0));
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, uint16_t(16));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, uint16_t(COMPRESSION_NONE));
    // LinearRaw (DNG 1.4, PhotometricInterpretation 34892), or a colour
    // filter array of red, green / green, blue.
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, uint16_t(dng.bayer ? PHOTOMETRIC_CFA : 34892));
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, uint16_t(dng.orientation));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Tintwise");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Test Camera");
    const uint8_t version[4] = {1, 4, 0, 0};
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, version);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Tintwise Test Camera");
    if (dng.bayer) {
        const uint16_t dimensions[2] = {2, 2};
        const uint8_t pattern[4] = {0, 1, 1, 2};
        TIFFSetField(tiff, TIFFTAG_CFAREPEATPATTERNDIM, dimensions);
        TIFFSetField(tiff, TIFFTAG_CFAPATTERN, uint16_t(4), pattern);
    }
    const float black[1] = {float(blackLevel)};
    const uint32_t white[1] = {whiteLevel};
    TIFFSetField(tiff, TIFFTAG_BLACKLEVEL, uint16_t(1), black);
    TIFFSetField(tiff, TIFFTAG_WHITELEVEL, uint16_t(1), white);
    // XYZ (D65) to the camera's channels: the inverse of linear sRGB's
    // matrix, so that the camera's channels are linear sRGB.
    const float xyzToCamera[9] = {3.240479f, -1.537150f, -0.498535f, -0.969256f, 1.875992f,
                                  0.041556f, 0.055648f,  -0.204043f, 1.057311f};
    // A monochrome sensor's file has no colour matrix, as a monochrome
    // camera writes it: LibRaw works a one-row matrix out as if it had three
    // rows, from memory it never set, and the grey would depend on that.
    if (!dng.monochrome)
        TIFFSetField(tiff, TIFFTAG_COLORMATRIX1, uint16_t(9), xyzToCamera);
    TIFFSetField(tiff, TIFFTAG_CALIBRATIONILLUMINANT1, uint16_t(21)); // D65
    TIFFSetField(tiff, TIFFTAG_ASSHOTNEUTRAL, uint16_t(channels == 1 && !dng.bayer ? 1 : 3), dng.neutral);
    bool written = true;
    if (dng.withPixels) {
        QVector<quint16> row(int(width * channels));
        for (uint32_t y = 0; y < height && written; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const QRgb patch = patches[qMin<int>(int(x) / block, patchCount - 1)];
                if (dng.monochrome)
                    row[int(x)] = sensorSample(patch, 1, dng);
                else if (dng.bayer)
                    row[int(x)] = sensorSample(patch, y % 2 == 0 ? (x % 2 == 0 ? 0 : 1) : (x % 2 == 0 ? 1 : 2), dng);
                else
                    for (int c = 0; c < 3; ++c)
                        row[int(x * 3 + c)] = sensorSample(patch, c, dng);
            }
            written = TIFFWriteScanline(tiff, row.data(), y, 0) >= 0;
        }
    }
    TIFFClose(tiff);
    return written;
}

QString labText(const LabColour& lab)
{
    return QStringLiteral("%1, %2, %3").arg(lab.L, 0, 'f', 3).arg(lab.a, 0, 'f', 3).arg(lab.b, 0, 'f', 3);
}

// Writes the DNG to path and reads it back as any image file is read: it
// must develop, whole and with its patches across. Check
// QTest::currentTestFailed() after it.
void writeAndDevelop(const QString& path, const Dng& dng, QImage* image)
{
    QVERIFY(writeDng(path, dng));
    ImageReadResult result = ImageReadResult::NotAnImage;
    *image = readImageFile(path, &result);
    QCOMPARE(result, ImageReadResult::Read);
    QCOMPARE(image->size(), QSize(block * patchCount, block));
}

} // namespace

void TestCameraRaw::developedWithTheCameraWhiteBalance_data()
{
    QTest::addColumn<bool>("bayer");
    QTest::addColumn<QVector<float>>("neutral");
    QTest::addRow("linear DNG") << false << QVector<float>{1.0f, 1.0f, 1.0f};
    QTest::addRow("linear DNG, warm light") << false << QVector<float>{1.0f, 0.8f, 0.5f};
    QTest::addRow("Bayer DNG") << true << QVector<float>{1.0f, 1.0f, 1.0f};
    QTest::addRow("Bayer DNG, warm light") << true << QVector<float>{0.9f, 1.0f, 0.6f};
}

void TestCameraRaw::developedWithTheCameraWhiteBalance()
{
    QFETCH(bool, bayer);
    QFETCH(QVector<float>, neutral);
    Dng dng;
    dng.bayer = bayer;
    std::copy(neutral.cbegin(), neutral.cend(), dng.neutral);
    const QString path = fixture(QStringLiteral("camera.dng"));
    QImage image;
    writeAndDevelop(path, dng, &image);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(isSixteenBitFormat(image.format()));
    QString problem = QStringLiteral("unset");
    const PixelReading reading = pixelReadingFor(path, true, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(colourSpaceName(reading, true), QStringLiteral("Adobe RGB (1998)"));
    for (int i = 0; i < patchCount; ++i) {
        // The middle of the patch, away from where demosaicing mixes two.
        const PickedColour pick = pickImageArea(image, QRect(block * i + block / 2 - 2, block / 2 - 2, 5, 5),
                                                ColourAveragingMode::Lab, reading);
        const LabColour meant = rgbToLab(RgbColour{qRed(patches[i]) / 255.0, qGreen(patches[i]) / 255.0,
                                                   qBlue(patches[i]) / 255.0});
        const float d = deltaE2000(pick.lab, meant); 
        QVERIFY2(d < 0.05f, qPrintable(QStringLiteral("patch %1: %2, not %3 (%4)")
                                          .arg(i).arg(labText(pick.lab), labText(meant)).arg(d)));
        QVERIFY(!pick.outOfGamut);
    }
    // The grey patch develops to a grey: the camera's white balance, not a
    // guess from the picture, made the light's cast neutral.
    const PickedColour grey = pickImageArea(image, QRect(block * 4 + 6, 6, 4, 4), ColourAveragingMode::Rgb, reading);
    QVERIFY2(std::fabs(grey.rgb.r - grey.rgb.g) < 0.002 && std::fabs(grey.rgb.b - grey.rgb.g) < 0.002,
             qPrintable(QStringLiteral("%1 %2 %3").arg(grey.rgb.r).arg(grey.rgb.g).arg(grey.rgb.b)));
}

void TestCameraRaw::turnedAsTheFileSays()
{
    // Orientation 6: a quarter turn clockwise, so the first patch (left)
    // ends at the top.
    Dng dng;
    dng.orientation = 6;
    const QString path = fixture(QStringLiteral("turned.dng"));
    QVERIFY(writeDng(path, dng));
    const QImage image = readImageFile(path);
    QCOMPARE(image.size(), QSize(block, block * patchCount));
    const QColor top = image.pixelColor(block / 2, block / 2);
    const QColor bottom = image.pixelColor(block / 2, block * patchCount - block / 2);
    QVERIFY2(top.red() > top.green() && top.red() > top.blue(), qPrintable(top.name()));
    QVERIFY2(std::abs(bottom.red() - bottom.green()) < 4, qPrintable(bottom.name()));
}

void TestCameraRaw::monochromeSensorGivesGrey()
{
    Dng dng;
    dng.monochrome = true;
    const QString path = fixture(QStringLiteral("mono.dng"));
    QImage image;
    writeAndDevelop(path, dng, &image);
    if (QTest::currentTestFailed())
        return;
    const PixelReading reading = pixelReadingFor(path, true);
    QCOMPARE(colourSpaceName(reading, true), QStringLiteral("Adobe RGB (1998)"));
    // Each patch's green (the light the sensor measured) as a grey of that
    // luminance: the L* of the sRGB grey whose linear value it is.
    for (int i = 0; i < patchCount; ++i) {
        const PickedColour pick = pickImageArea(image, QRect(block * i + block / 2, block / 2, 1, 1),
                                                ColourAveragingMode::Rgb, reading);
        QCOMPARE(pick.rgb.r, pick.rgb.g);
        QCOMPARE(pick.rgb.b, pick.rgb.g);
        const double green = qGreen(patches[i]) / 255.0;
        const double meant = rgbToLab(RgbColour{green, green, green}).L;
        QVERIFY2(std::fabs(pick.lab.L - meant) < 0.05, qPrintable(QStringLiteral("patch %1: L* %2, not %3")
                                                                      .arg(i).arg(pick.lab.L).arg(meant)));
    }
}

void TestCameraRaw::brokenAndOversizedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addRow("RAF signature only") << QStringLiteral("x.raf") << QByteArray("FUJIFILMCCD-RAW 0201FF383501")
                                        << int(ImageReadResult::NotAnImage);
    QTest::addRow("CR3 brand only") << QStringLiteral("x.cr3") << QByteArray("\0\0\0\x18" "ftypcrx \0\0\0\x01" "crx isom", 24)
                                    << int(ImageReadResult::NotAnImage);
    QTest::addRow("TIFF header named .nef") << QStringLiteral("x.nef") << QByteArray("II*\0\x08\0\0\0\0\0", 10)
                                            << int(ImageReadResult::NotAnImage);
    // A DNG of no pixels that declares 60,000 x 60,000 (29 GB developed).
    QTest::addRow("DNG declaring 3.6 gigapixels") << QStringLiteral("huge.dng") << QByteArray()
                                                  << int(ImageReadResult::TooLarge);
    QTest::addRow("DNG cut short") << QStringLiteral("short.dng") << QByteArray()
                                   << int(ImageReadResult::NotAnImage);
}

void TestCameraRaw::brokenAndOversizedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    const QString path = fixture(name);
    if (name == QStringLiteral("huge.dng")) {
        Dng dng;
        dng.width = 60000;
        dng.height = 60000;
        dng.withPixels = false;
        QVERIFY(writeDng(path, dng));
    } else if (name == QStringLiteral("short.dng")) {
        QVERIFY(writeDng(path, Dng()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        bytes = file.read(600);
    }
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ImageReadResult read = ImageReadResult::Read;
    QVERIFY(readImageFile(path, &read).isNull());
    QCOMPARE(int(read), result);
}

void TestCameraRaw::namesAndPatterns()
{
    // A TIFF is a TIFF unless its name is a RAW file's.
    const QByteArray tiff("II*\0\x08\0\0\0", 8);
    QCOMPARE(libraryFormatOf(tiff, QStringLiteral("scan.tif")), LibraryFormat::None);
    QCOMPARE(libraryFormatOf(tiff), LibraryFormat::None);
    for (const char* name : {"a.dng", "b.NEF", "c.arw", "d.cr2", "e.pef"})
        QCOMPARE(libraryFormatOf(tiff, QString::fromLatin1(name)), LibraryFormat::Raw);
    QCOMPARE(libraryFormatOf(QByteArray("II*\0\x10\0\0\0CR\x02\0", 12), QStringLiteral("renamed.tif")),
             LibraryFormat::Raw);
    // A JPEG named .dng stays a JPEG.
    QCOMPARE(libraryFormatOf(QByteArray("\xff\xd8\xff\xe0", 4), QStringLiteral("photo.dng")), LibraryFormat::None);
    const QStringList patterns = imageFilePatterns().split(QLatin1Char(' '));
    for (const QString& suffix : cameraRawSuffixes())
        QVERIFY2(patterns.contains(QStringLiteral("*.") + suffix), qPrintable(suffix));
}

void TestCameraRaw::fileThatAbortsLibRawIsBroken()
{
    // A fuzzed Hasselblad file on which LibRaw 0.20 overflows a buffer in
    // its model names and aborts: the helper ends, this process goes on.
    const QString path = QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/hasselblad-model-aborts-libraw.3fr");
    QVERIFY(!cameraRawDeveloperPath().isEmpty());
    ImageReadResult read = ImageReadResult::Read;
    QVERIFY(readImageFile(path, &read).isNull());
    QCOMPARE(read, ImageReadResult::NotAnImage);
    // Its colour is the space RAW files are developed into, known without
    // LibRaw (which would abort here too).
    const PixelReading reading = pixelReadingFor(path, true);
    QCOMPARE(colourSpaceName(reading, true), QStringLiteral("Adobe RGB (1998)"));
}

void TestCameraRaw::missingDeveloperIsSaid()
{
    const QString path = fixture(QStringLiteral("camera.dng"));
    QVERIFY(writeDng(path, Dng()));
    const QByteArray helper = qgetenv("TINTWISE_DEVELOP_RAW");
    const auto restore = qScopeGuard([&] { qputenv("TINTWISE_DEVELOP_RAW", helper); });
    qputenv("TINTWISE_DEVELOP_RAW", QFile::encodeName(fixture(QStringLiteral("no-such-developer"))));
    QVERIFY(cameraRawDeveloperPath().isEmpty());
    ImageReadResult read = ImageReadResult::Read;
    QVERIFY(readImageFile(path, &read).isNull());
    QCOMPARE(read, ImageReadResult::NoRawDeveloper);
    QVERIFY2(missingRawDeveloperMessage().contains(QStringLiteral("tintwise-develop-raw")),
             qPrintable(missingRawDeveloperMessage()));
    // The colour needs no helper.
    QCOMPARE(colourSpaceName(pixelReadingFor(path, true), true), QStringLiteral("Adobe RGB (1998)"));
}

namespace {

// A reply of a 2 x 1 image of three channels, with the header's fields as
// given.
QByteArray developerReply(quint32 width, quint32 height, quint32 channels, qint64 sampleBytes)
{
    developedraw::Header header;
    header.width = width;
    header.height = height;
    header.channels = channels;
    header.bits = 16;
    QByteArray reply(developedraw::HeaderBytes, '\0');
    developedraw::writeHeader(header, reply.data());
    for (qint64 i = 0; i < sampleBytes / 2; ++i) {
        const quint16 sample = quint16(0x1000 * (i + 1));
        reply.append(reinterpret_cast<const char*>(&sample), 2);
    }
    return reply;
}

} // namespace

void TestCameraRaw::developerRepliesChecked_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("after"); // shell commands after the reply
    QTest::addColumn<bool>("read");
    QTest::addRow("honest") << developerReply(2, 1, 3, 12) << QStringLiteral("exit 0") << true;
    QTest::addRow("samples short of the header") << developerReply(2, 1, 3, 10) << QStringLiteral("exit 0")
                                                 << false;
    QTest::addRow("samples past the header") << developerReply(2, 1, 3, 14) << QStringLiteral("exit 0") << false;
    QTest::addRow("not the magic") << QByteArray("TWRAWDEX").append(developerReply(2, 1, 3, 12).mid(8))
                                   << QStringLiteral("exit 0") << false;
    QTest::addRow("two channels") << developerReply(2, 1, 2, 8) << QStringLiteral("exit 0") << false;
    QTest::addRow("only part of a header") << developerReply(2, 1, 3, 0).left(20) << QStringLiteral("exit 0")
                                           << false;
    // 60,000 x 60,000 declared, then samples without end: refused at the
    // header and the helper killed.
    QTest::addRow("declares more than the bound, writes on")
        << developerReply(60000, 60000, 3, 0) << QStringLiteral("exec cat /dev/zero") << false;
    QTest::addRow("whole reply, then a failing status") << developerReply(2, 1, 3, 12) << QStringLiteral("exit 1")
                                                        << false;
    QTest::addRow("whole reply, then a crash") << developerReply(2, 1, 3, 12) << QStringLiteral("kill -SEGV $$")
                                               << false;
}

void TestCameraRaw::developerRepliesChecked()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, after);
    QFETCH(bool, read);
    const QString replyPath = fixture(QStringLiteral("developer-reply.bin"));
    const QString helperPath = fixture(QStringLiteral("fake-developer.sh"));
    {
        QFile file(replyPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reply);
        QFile helper(helperPath);
        QVERIFY(helper.open(QIODevice::WriteOnly | QIODevice::Truncate));
        helper.write(QStringLiteral("#!/bin/sh\ncat '%1'\n%2\n").arg(replyPath, after).toLocal8Bit());
        helper.close();
        QVERIFY(helper.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QString path = fixture(QStringLiteral("camera.dng"));
    QVERIFY(writeDng(path, Dng()));
    const QByteArray helper = qgetenv("TINTWISE_DEVELOP_RAW");
    const auto restore = qScopeGuard([&] { qputenv("TINTWISE_DEVELOP_RAW", helper); });
    qputenv("TINTWISE_DEVELOP_RAW", QFile::encodeName(helperPath));

    if (!read)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("camera RAW file not developed")));
    ImageReadResult result = ImageReadResult::Read;
    const QImage image = readImageFile(path, &result);
    QCOMPARE(result, read ? ImageReadResult::Read : ImageReadResult::NotAnImage);
    if (read) {
        QCOMPARE(image.size(), QSize(2, 1));
        const QRgba64 first = image.pixelColor(0, 0).rgba64();
        const QRgba64 second = image.pixelColor(1, 0).rgba64();
        QCOMPARE(first.red(), quint16(0x1000));
        QCOMPARE(first.blue(), quint16(0x3000));
        QCOMPARE(second.blue(), quint16(0x6000));
    }
}

TINTWISE_TEST_MAIN(TestCameraRaw)
#include "tst_cameraraw.moc"
