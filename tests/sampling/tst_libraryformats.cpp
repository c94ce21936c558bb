#include "colour/ColourConversions.h"
#include "colour/ColourProfile.h"
#include "colour/DeltaE2000.h"
#include "sampling/EmbeddedProfile.h"
#include "sampling/ImageFileReader.h"
#include "sampling/PickedColour.h"
#include "HeifBoxBuilder.h"
#include "sampling/HeifBoxes.h"
#include "sampling/LibraryImageReaders.h"
#include "support/PeakMemory.h"
#include "support/TestMain.h"
#include "support/TestProfiles.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRgba64>
#include <QtEndian>

#include <zlib.h>

#include <sys/resource.h>

#include <cmath>

// HEIF, AVIF, JPEG XL and WebP files made from PNG fixtures with the
// encoders Debian ships (heif-enc, avifenc, cjxl, cwebp), read back through
// their libraries, with their colour descriptions.
class TestLibraryFormats : public QObject
{
    Q_OBJECT

private slots:
    void losslessFilesKeepTheirNumbersAndProfile_data();
    void losslessFilesKeepTheirNumbersAndProfile();
    void tenBitsAreReadAtSixteen_data();
    void tenBitsAreReadAtSixteen();
    void nclxWithoutAProfile_data();
    void nclxWithoutAProfile();
    void rotationIsApplied();
    void turnedAsTheJpegTheyCameFrom_data();
    void turnedAsTheJpegTheyCameFrom();
    void heifKeepsTheJpegsExifColourSpace();
    void brokenAndForeignFiles_data();
    void brokenAndForeignFiles();
    void fuzzedGridLargerThanItsIspe();
    void heifGridsAreBounded_data();
    void heifGridsAreBounded();
    void av1FramesAreBoundedBeforeDecoding_data();
    void av1FramesAreBoundedBeforeDecoding();

private:
    QString fixture(const QString& name) const { return QDir::homePath() + QLatin1Char('/') + name; }
};

namespace {

const QRgb patches[] = {qRgb(200, 30, 60), qRgb(30, 180, 90), qRgb(250, 250, 20), qRgb(90, 90, 200)};
constexpr int block = 16;

QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return QStringLiteral("ERROR: %1 did not start").arg(program);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("ERROR: %1 failed: %2").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString();
}

QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), reinterpret_cast<uchar*>(chunk.data()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))),
                          reinterpret_cast<uchar*>(crc.data()));
    return chunk + crc;
}

// Four flat patches side by side, 8 or 16 bits, with an iCCP chunk put in
// by hand when icc is given.
bool writePatchPng(const QString& path, bool sixteen, const QByteArray& icc)
{
    QImage image(block * 4, block, sixteen ? QImage::Format_RGBX64 : QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < block; ++y)
            for (int x = 0; x < block; ++x) {
                if (sixteen)
                    // Values a 10-bit encoder keeps: multiples of 64 (so
                    // 10 bits scaled to 16 give them back to within one step).
                    image.setPixelColor(block * i + x, y, QColor::fromRgba64(QRgba64::fromRgba64(
                        quint16(qRed(patches[i]) * 257 / 64 * 64), quint16(qGreen(patches[i]) * 257 / 64 * 64),
                        quint16(qBlue(patches[i]) * 257 / 64 * 64), 65535)));
                else
                    image.setPixel(block * i + x, y, patches[i]);
            }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return false;
    if (!icc.isEmpty()) {
        uLongf size = compressBound(uLong(icc.size()));
        QByteArray compressed(int(size), '\0');
        compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(icc.constData()),
                 uLong(icc.size()));
        compressed.resize(int(size));
        png = png.left(33) + pngChunk("iCCP", QByteArray("fixture\0\0", 9) + compressed) + png.mid(33);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

struct Encoder
{
    QString program;
    QStringList before; // arguments before the input
    bool outputFlag;    // "-o out" rather than "in out"
};

Encoder encoderFor(const QString& suffix, bool lossless)
{
    if (suffix == QStringLiteral("heic"))
        return {QStringLiteral("heif-enc"),
                lossless ? QStringList{QStringLiteral("-L"), QStringLiteral("-p"), QStringLiteral("chroma=444")}
                         : QStringList{QStringLiteral("-q"), QStringLiteral("90")},
                true};
    if (suffix == QStringLiteral("avif"))
        return {QStringLiteral("avifenc"), lossless ? QStringList{QStringLiteral("-l")} : QStringList(), false};
    if (suffix == QStringLiteral("jxl"))
        return {QStringLiteral("cjxl"), {QStringLiteral("-d"), QStringLiteral("0")}, false};
    return {QStringLiteral("cwebp"),
            {QStringLiteral("-lossless"), QStringLiteral("-metadata"), QStringLiteral("icc")},
            true};
}

QString encode(const QString& suffix, const QString& png, const QString& out, const QStringList& extra = {},
               bool lossless = true)
{
    const Encoder e = encoderFor(suffix, lossless);
    QStringList arguments = e.before + extra;
    if (e.outputFlag)
        arguments << png << QStringLiteral("-o") << out;
    else
        arguments << png << out;
    // heif-enc takes its input last.
    if (e.program == QStringLiteral("heif-enc"))
        arguments = e.before + extra + QStringList{QStringLiteral("-o"), out, png};
    return runTool(e.program, arguments);
}

QString labText(const LabColour& lab)
{
    return QStringLiteral("%1, %2, %3").arg(lab.L, 0, 'f', 4).arg(lab.a, 0, 'f', 4).arg(lab.b, 0, 'f', 4);
}

} // namespace

void TestLibraryFormats::losslessFilesKeepTheirNumbersAndProfile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addRow("HEIC (libheif)") << QStringLiteral("heic");
    QTest::addRow("AVIF (libavif)") << QStringLiteral("avif");
    QTest::addRow("JPEG XL (libjxl)") << QStringLiteral("jxl");
    QTest::addRow("WebP ICC chunk (libwebp)") << QStringLiteral("webp");
}

void TestLibraryFormats::losslessFilesKeepTheirNumbersAndProfile()
{
    QFETCH(QString, suffix);
    const QByteArray adobe = TestProfiles::adobeRgb();
    const QString png = fixture(QStringLiteral("adobe8.png"));
    QVERIFY(writePatchPng(png, false, adobe));
    const QString path = fixture(QStringLiteral("adobe8.") + suffix);
    const QString made = encode(suffix, png, path);
    QVERIFY2(made.isEmpty(), qPrintable(made));

    ImageReadResult result = ImageReadResult::NotAnImage;
    const QImage image = readImageFile(path, &result);
    QCOMPARE(result, ImageReadResult::Read);
    QCOMPARE(image.size(), QSize(4 * block, block));
    QString problem = QStringLiteral("unset");
    const PixelReading reading = pixelReadingFor(path, true, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(colourSpaceName(reading, true), QStringLiteral("Adobe RGB (1998)"));
    const ColourProfile meant = ColourProfile::fromIcc(adobe);
    for (int i = 0; i < 4; ++i) {
        const PickedColour pick = pickImageArea(image, QRect(block * i + 4, 4, 1, 1), ColourAveragingMode::Rgb, reading);
        const RgbColour file{qRed(patches[i]) / 255.0, qGreen(patches[i]) / 255.0, qBlue(patches[i]) / 255.0};
        // Lossless coding of RGB through YCbCr may round a step.
        QVERIFY2(std::fabs(pick.rgb.r - file.r) <= 1.5 / 255.0 && std::fabs(pick.rgb.g - file.g) <= 1.5 / 255.0
                     && std::fabs(pick.rgb.b - file.b) <= 1.5 / 255.0,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(pick.rgb.r * 255).arg(pick.rgb.g * 255).arg(pick.rgb.b * 255)));
        const LabColour expected = meant.toLab(pick.rgb);
        const float d = deltaE2000(pick.lab, expected);
        QVERIFY2(d < 0.01f, qPrintable(labText(pick.lab) + QStringLiteral(" vs ") + labText(expected)));
    }
}

void TestLibraryFormats::tenBitsAreReadAtSixteen_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("depth");
    QTest::addRow("HEIC, 10 bits") << QStringLiteral("heic") << QStringList{QStringLiteral("-b"), QStringLiteral("10")};
    QTest::addRow("AVIF, 10 bits") << QStringLiteral("avif") << QStringList{QStringLiteral("-d"), QStringLiteral("10")};
    QTest::addRow("JPEG XL, 16 bits") << QStringLiteral("jxl") << QStringList();
}

void TestLibraryFormats::tenBitsAreReadAtSixteen()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, depth);
    const QString png = fixture(QStringLiteral("deep.png"));
    QVERIFY(writePatchPng(png, true, TestProfiles::displayP3()));
    const QString path = fixture(QStringLiteral("deep.") + suffix);
    const QString made = encode(suffix, png, path, depth);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    const QImage image = readImageFile(path);
    QVERIFY(isSixteenBitFormat(image.format()));
    const PixelReading reading = pixelReadingFor(path, true);
    QCOMPARE(colourSpaceName(reading, true), QStringLiteral("Display P3"));
    const PickedColour pick = pickImageArea(image, QRect(4, 4, 1, 1), ColourAveragingMode::Rgb, reading);
    const double red = qRed(patches[0]) * 257 / 64 * 64 / 65535.0;
    // Ten bits hold a 16-bit value to within half of 1/1023.
    QVERIFY2(std::fabs(pick.rgb.r - red) < 1.5 / 1023.0, qPrintable(QString::number(pick.rgb.r - red)));
    // Finer than 8 bits: not a multiple of 1/255.
    const double steps = pick.rgb.r * 255.0;
    QVERIFY(std::fabs(steps - std::round(steps)) > 1e-6 || std::fabs(pick.rgb.g * 255.0 - std::round(pick.rgb.g * 255.0)) > 1e-6);
}

void TestLibraryFormats::nclxWithoutAProfile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("cicp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    QTest::addRow("AVIF Display P3") << QStringLiteral("avif") << QStringList{QStringLiteral("--cicp"), QStringLiteral("12/13/0")}
                                     << QStringLiteral("Display P3") << QString();
    QTest::addRow("AVIF BT.709") << QStringLiteral("avif") << QStringList{QStringLiteral("--cicp"), QStringLiteral("1/1/0")}
                                 << QStringLiteral("BT.709") << QString();
    QTest::addRow("AVIF PQ") << QStringLiteral("avif") << QStringList{QStringLiteral("--cicp"), QStringLiteral("9/16/0")}
                             << QStringLiteral("sRGB (no profile)") << QStringLiteral("HDR (the PQ transfer");
    QTest::addRow("AVIF HLG") << QStringLiteral("avif") << QStringList{QStringLiteral("--cicp"), QStringLiteral("9/18/0")}
                              << QStringLiteral("sRGB (no profile)") << QStringLiteral("HDR (the HLG transfer");
    // heif-enc 1.15 writes no nclx box for the options it takes
    // (--colour_primaries and the like), so HEIF's nclx is read by the same
    // code only, untested by a fixture.
}

void TestLibraryFormats::nclxWithoutAProfile()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, cicp);
    QFETCH(QString, name);
    QFETCH(QString, problem);
    const QString png = fixture(QStringLiteral("plain.png"));
    QVERIFY(writePatchPng(png, false, QByteArray()));
    const QString path = fixture(QStringLiteral("nclx-%1.%2").arg(QString::number(qHash(cicp.join(QLatin1Char(' ')))), suffix));
    const QString made = encode(suffix, png, path, cicp);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    QString why;
    const PixelReading reading = pixelReadingFor(path, true, &why);
    QCOMPARE(colourSpaceName(reading, true), name);
    if (problem.isEmpty())
        QVERIFY2(why.isEmpty(), qPrintable(why));
    else
        QVERIFY2(why.contains(problem), qPrintable(why));
    if (name == QStringLiteral("Display P3")) {
        const QImage image = readImageFile(path);
        const PickedColour pick = pickImageArea(image, QRect(4, 4, 1, 1), ColourAveragingMode::Rgb, reading);
        const LabColour expected = ColourProfile::fromIcc(TestProfiles::displayP3()).toLab(pick.rgb);
        QVERIFY2(deltaE2000(pick.lab, expected) < 0.01f, qPrintable(labText(pick.lab) + QStringLiteral(" vs ") + labText(expected)));
    }
}

void TestLibraryFormats::rotationIsApplied()
{
    // irot 1: a quarter turn anticlockwise, so the first patch (left) ends
    // at the bottom.
    const QString png = fixture(QStringLiteral("turn.png"));
    QVERIFY(writePatchPng(png, false, QByteArray()));
    const QString path = fixture(QStringLiteral("turn.avif"));
    const QString made = encode(QStringLiteral("avif"), png, path, {QStringLiteral("--irot"), QStringLiteral("1")});
    QVERIFY2(made.isEmpty(), qPrintable(made));
    const QImage image = readImageFile(path);
    QCOMPARE(image.size(), QSize(block, 4 * block));
    const QRgb bottom = image.pixel(4, 4 * block - 4);
    QVERIFY2(std::abs(qRed(bottom) - qRed(patches[0])) <= 2 && std::abs(qGreen(bottom) - qGreen(patches[0])) <= 2,
             qPrintable(QColor(bottom).name()));
}

void TestLibraryFormats::turnedAsTheJpegTheyCameFrom_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("orientation");
    // heif-enc keeps the JPEG's EXIF block, orientation and all, and writes
    // no irot or imir; cjxl moves the orientation into the codestream.
    for (const char* suffix : {"heic", "jxl"})
        for (int orientation : {1, 2, 3, 4, 5, 6, 7, 8})
            QTest::addRow("%s, orientation %d", suffix, orientation) << QString::fromLatin1(suffix) << orientation;
}

void TestLibraryFormats::turnedAsTheJpegTheyCameFrom()
{
    QFETCH(QString, suffix);
    QFETCH(int, orientation);
    // Four quarters of four colours, so that each turn and mirroring shows.
    QImage quarters(3 * block, 2 * block, QImage::Format_RGB32);
    for (int y = 0; y < quarters.height(); ++y)
        for (int x = 0; x < quarters.width(); ++x)
            quarters.setPixel(x, y, patches[(y < block ? 0 : 2) + (x < 3 * block / 2 ? 0 : 1)]);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(quarters.save(&buffer, "JPEG", 95));
    // An EXIF block (APP1) that holds only the orientation, big-endian.
    QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
    exif += char(0) + QByteArray(1, char(orientation)) + QByteArray(6, '\0');
    const int length = exif.size() + 2;
    jpeg.insert(2, QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif);
    const QString jpegPath = fixture(QStringLiteral("turned%1.jpg").arg(orientation));
    QFile file(jpegPath);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    file.close();
    const QString path = fixture(QStringLiteral("turned%1.%2").arg(orientation).arg(suffix));
    const QString made = suffix == QStringLiteral("heic")
                             ? runTool(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("95"),
                                                                    QStringLiteral("-o"), path, jpegPath})
                             : runTool(QStringLiteral("cjxl"), {jpegPath, path});
    QVERIFY2(made.isEmpty(), qPrintable(made));

    const QImage shown = readImageFile(jpegPath);
    const QImage image = readImageFile(path);
    QCOMPARE(image.size(), shown.size());
    QCOMPARE(shown.size(), orientation >= 5 ? QSize(2 * block, 3 * block) : QSize(3 * block, 2 * block));
    // The middle of each quarter, as the JPEG shows it.
    for (const QPointF& at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        const QPoint p(int(at.x() * shown.width()), int(at.y() * shown.height()));
        const QColor want = shown.pixelColor(p);
        const QColor got = image.pixelColor(p);
        QVERIFY2(std::abs(want.red() - got.red()) <= 8 && std::abs(want.green() - got.green()) <= 8
                     && std::abs(want.blue() - got.blue()) <= 8,
                 qPrintable(QStringLiteral("at %1, %2: %3, the JPEG %4").arg(p.x()).arg(p.y()).arg(got.name(), want.name())));
    }
}

void TestLibraryFormats::heifKeepsTheJpegsExifColourSpace()
{
    // A camera's Adobe RGB JPEG, marked only by its EXIF (ColorSpace
    // "uncalibrated", interoperability index "R03"), made a HEIF by heif-enc,
    // which keeps the EXIF block and writes no colour description.
    QImage image(4 * block, block, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < block; ++y)
            image.setPixel(x, y, patches[x / block]);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "JPEG", 95));
    // Big-endian: IFD0 at 8 points to the EXIF directory at 26, which holds
    // ColorSpace and points to the interoperability directory at 56.
    const QByteArray exif("Exif\0\0MM\0\x2a\0\0\0\x08"
                          "\0\x01\x87\x69\0\x04\0\0\0\x01\0\0\0\x1a\0\0\0\0"
                          "\0\x02\xa0\x01\0\x03\0\0\0\x01\xff\xff\0\0\xa0\x05\0\x04\0\0\0\x01\0\0\0\x38\0\0\0\0"
                          "\0\x01\0\x01\0\x02\0\0\0\x04R03\0\0\0\0\0",
                          6 + 8 + 18 + 30 + 18);
    const int length = exif.size() + 2;
    jpeg.insert(2, QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + exif);
    const QString jpegPath = fixture(QStringLiteral("adobe-exif.jpg"));
    QFile file(jpegPath);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    file.close();
    const QString path = fixture(QStringLiteral("adobe-exif.heic"));
    const QString made = runTool(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("95"),
                                                              QStringLiteral("-o"), path, jpegPath});
    QVERIFY2(made.isEmpty(), qPrintable(made));

    QCOMPARE(colourSpaceName(pixelReadingFor(jpegPath, true), true), QStringLiteral("Adobe RGB (1998)"));
    QString problem = QStringLiteral("unset");
    const PixelReading reading = pixelReadingFor(path, true, &problem);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(colourSpaceName(reading, true), QStringLiteral("Adobe RGB (1998)"));
    const PickedColour pick = pickImageArea(readImageFile(path), QRect(block + 4, 4, 1, 1), ColourAveragingMode::Rgb,
                                            reading);
    const LabColour expected = ColourProfile::fromIcc(TestProfiles::adobeRgb()).toLab(pick.rgb);
    QVERIFY2(deltaE2000(pick.lab, expected) < 0.01f, qPrintable(labText(pick.lab) + QStringLiteral(" vs ") + labText(expected)));
}

void TestLibraryFormats::brokenAndForeignFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");
    QTest::addRow("HEIF brand, nothing else") << QByteArray("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24)
                                              << int(ImageReadResult::NotAnImage);
    QTest::addRow("AVIF brand, nothing else") << QByteArray("\0\0\0\x14" "ftypavif\0\0\0\0avif", 20)
                                              << int(ImageReadResult::NotAnImage);
    QTest::addRow("JPEG XL signature only") << QByteArray("\xff\x0a\x00\x00", 4) << int(ImageReadResult::NotAnImage);
}

void TestLibraryFormats::brokenAndForeignFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    const QString path = fixture(QStringLiteral("broken.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ImageReadResult read = ImageReadResult::Read;
    QVERIFY(readImageFile(path, &read).isNull());
    QCOMPARE(int(read), result);
    QString problem;
    const PixelReading reading = pixelReadingFor(path, true, &problem);
    QVERIFY(!reading.profile.isValid());
}

// The most memory the process has held, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// A tiled HEIC as phones write it: a grid of 512×512 tiles whose output,
// the ispe of the grid, is cut from the tiles' right and bottom edges. The
// four tiles share one coded image that heif-enc wrote.
QByteArray tiledHeic(const QByteArray& single, quint32 outputWidth, quint32 outputHeight, quint32 ispeWidth,
                     quint32 ispeHeight)
{
    using namespace heifbuild;
    const auto top = heifBoxesIn(single);
    const QByteArray coded = heifBoxContents(top, "mdat");
    const QByteArray singleMeta = heifBoxContents(top, "meta").mid(4);
    const QByteArray hvcC = heifBoxContents(heifBoxesIn(heifBoxContents(heifBoxesIn(singleMeta), "iprp")), "ipco");
    const QByteArray hvcCBox = box("hvcC", heifBoxContents(heifBoxesIn(hvcC), "hvcC"));
    if (coded.isEmpty() || hvcCBox.size() <= 8)
        return QByteArray();
    const QByteArray grid = gridData(2, 2, outputWidth, outputHeight);
    const auto meta = [&](quint64 codedAt) {
        QList<Location> locations;
        QList<QByteArray> entries;
        QList<QPair<quint32, QList<int>>> associations;
        for (quint32 id = 1; id <= 4; ++id) {
            locations.append({id, 0, {{codedAt, quint64(coded.size())}}});
            entries.append(infe(id, "hvc1"));
            associations.append({id, {0x81, 2}});
        }
        locations.append({5, 1, {{0, quint64(grid.size())}}});
        entries.append(infe(5, "grid"));
        associations.append({5, {3}});
        return fullBox("meta", 0, 0,
                       hdlr() + pitm(5) + iinf(entries) + dimg(5, {1, 2, 3, 4}) + iloc(locations) + box("idat", grid)
                           + box("iprp", box("ipco", hvcCBox + ispe(512, 512) + ispe(ispeWidth, ispeHeight))
                                             + ipma(associations)));
    };
    const QByteArray head = ftyp() + meta(0);
    return ftyp() + meta(quint64(head.size() + 8)) + box("mdat", coded);
}

void TestLibraryFormats::heifGridsAreBounded_data()
{
    QTest::addColumn<int>("outputWidth");
    QTest::addColumn<int>("outputHeight");
    QTest::addColumn<int>("ispeWidth");
    QTest::addColumn<int>("ispeHeight");
    QTest::addColumn<int>("result");
    QTest::addRow("tiles cut to the output") << 1000 << 900 << 1000 << 900 << int(LibraryReadResult::Read);
    QTest::addRow("output the tiles' whole") << 1024 << 1024 << 1024 << 1024 << int(LibraryReadResult::Read);
    QTest::addRow("output wider than its ispe") << 1001 << 900 << 1000 << 900 << int(LibraryReadResult::Broken);
    QTest::addRow("output far beyond its ispe") << 26725 << 26488 << 1000 << 900 << int(LibraryReadResult::Broken);
    QTest::addRow("output and ispe beyond what is held") << 26725 << 26488 << 26725 << 26488
                                                         << int(LibraryReadResult::TooLarge);
}

void TestLibraryFormats::heifGridsAreBounded()
{
    QFETCH(int, outputWidth);
    QFETCH(int, outputHeight);
    QFETCH(int, ispeWidth);
    QFETCH(int, ispeHeight);
    QFETCH(int, result);
    const QRgb colour = qRgb(180, 120, 40);
    const QString png = fixture(QStringLiteral("tile.png"));
    const QString single = fixture(QStringLiteral("tile.heic"));
    if (!QFile::exists(single)) {
        QImage tile(512, 512, QImage::Format_RGB32);
        tile.fill(colour);
        QVERIFY(tile.save(png));
        const QString made = encode(QStringLiteral("heic"), png, single);
        QVERIFY2(made.isEmpty(), qPrintable(made));
    }
    QFile singleFile(single);
    QVERIFY(singleFile.open(QIODevice::ReadOnly));
    const QByteArray file = tiledHeic(singleFile.readAll(), quint32(outputWidth), quint32(outputHeight),
                                      quint32(ispeWidth), quint32(ispeHeight));
    QVERIFY(!file.isEmpty());

    LibraryImageColour read;
    LibraryReadResult readResult = LibraryReadResult::Broken;
    const qint64 peakBefore = peakMemory();
    const QImage image = readLibraryImage(file, MaximumImageBytes, &read, &readResult);
    QCOMPARE(int(readResult), result);
    // Refused before libheif allocates the grid's canvas.
    const qint64 grown = peakMemory() - peakBefore;
    QVERIFY2(grown < (256 << 20), qPrintable(QStringLiteral("%1 MB").arg(grown >> 20)));
    if (readResult != LibraryReadResult::Read)
        return;
    QCOMPARE(image.size(), QSize(outputWidth, outputHeight));
    // Every tile is in place, the last cut at the edges.
    const QPoint corner(outputWidth - 1, outputHeight - 1);
    for (const QPoint at : {QPoint(0, 0), QPoint(600, 100), QPoint(100, 600), corner}) {
        const QRgb pixel = image.pixel(at);
        QVERIFY2(qAbs(qRed(pixel) - qRed(colour)) <= 2 && qAbs(qGreen(pixel) - qGreen(colour)) <= 2
                     && qAbs(qBlue(pixel) - qBlue(colour)) <= 2,
                 qPrintable(QStringLiteral("%1, %2: %3").arg(at.x()).arg(at.y()).arg(pixel, 8, 16)));
    }
}

// A file of 1.5 KB whose grid declares 26725×26488 while its ispe says
// 32×16: libheif 1.15 would allocate some 2 GB for it (and fail at last),
// so it is refused before libheif decodes it.
void TestLibraryFormats::fuzzedGridLargerThanItsIspe()
{
    const qint64 peakBefore = peakMemory();
    QFile file(QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/heif-grid-larger-than-ispe.heic"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    LibraryImageColour colour;
    LibraryReadResult result = LibraryReadResult::Read;
    QVERIFY(readLibraryImage(bytes, MaximumImageBytes, &colour, &result).isNull());
    QCOMPARE(int(result), int(LibraryReadResult::Broken));
    const qint64 grown = peakMemory() - peakBefore;
    QVERIFY2(grown < (256 << 20), qPrintable(QStringLiteral("%1 MB").arg(grown >> 20)));
    ImageReadResult read = ImageReadResult::Read;
    const QString path = fixture(QStringLiteral("grid.heic"));
    QVERIFY(QFile::copy(file.fileName(), path));
    QVERIFY(readImageFile(path, &read).isNull());
    QVERIFY(read != ImageReadResult::Read);
}

namespace {

// A 947-byte file of major brand msf1 whose av01 item has an ispe of 32×16
// while its AV1 sequence header declares frames of 45185×16642: dav1d,
// under libheif 1.15, would allocate 2.3 GB for it.
QByteArray av1FrameLargerThanIspe()
{
    QFile file(QStringLiteral(TINTWISE_TEST_FIXTURES_DIR "/heif-av1-frame-larger-than-ispe.heif"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same file under another major brand.
QByteArray withMajorBrand(QByteArray file, const char* brand)
{
    file.replace(8, 4, QByteArray(brand, 4));
    return file;
}

// The same file with the header's frame size changed: the reduced header
// holds the two sides in 16 bits each, from its 19th bit.
QByteArray withFrameSize(QByteArray file, quint32 width, quint32 height)
{
    const int at = file.indexOf(QByteArray::fromHex("0a0838ff")) + 2;
    if (at < 2)
        return QByteArray();
    const quint64 sides = (quint64(width - 1) << 16) | (height - 1);
    for (int bit = 0; bit < 32; ++bit) {
        const int position = 18 + bit;
        const uchar mask = uchar(0x80 >> (position % 8));
        const int index = at + position / 8;
        const uchar byte = uchar(file.at(index));
        file[index] = char((sides >> (31 - bit)) & 1 ? (byte | mask) : (byte & ~mask));
    }
    return file;
}

// The same file with another sequence header of eight bytes.
QByteArray withSequenceHeader(QByteArray file, const QByteArray& header)
{
    const int at = file.indexOf(QByteArray::fromHex("0a0838ff")) + 2;
    if (at < 2 || header.size() != 8)
        return QByteArray();
    return file.replace(at, 8, header);
}

} // namespace

void TestLibraryFormats::av1FramesAreBoundedBeforeDecoding_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("result");
    const QByteArray fuzzed = av1FrameLargerThanIspe();
    QVERIFY(!fuzzed.isEmpty());
    QTest::addRow("far beyond its ispe, through libheif") << fuzzed << MaximumImageBytes
                                                          << int(LibraryReadResult::Broken);
    // libavif hands its size limit to dav1d, which refuses the frame.
    QTest::addRow("far beyond its ispe, through libavif") << withMajorBrand(fuzzed, "avif") << MaximumImageBytes
                                                          << int(LibraryReadResult::Broken);
    // Near its ispe, which the bound allows, but itself beyond the bound.
    {
        // A file as libavif writes it, under a brand that sends it to libheif.
        const QString png = fixture(QStringLiteral("patches.png"));
        const QString avif = fixture(QStringLiteral("patches.avif"));
        QVERIFY(writePatchPng(png, false, QByteArray()));
        const QString made = encode(QStringLiteral("avif"), png, avif);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QFile encoded(avif);
        QVERIFY(encoded.open(QIODevice::ReadOnly));
        QTest::addRow("libavif's file, through libheif") << withMajorBrand(encoded.readAll(), "msf1")
                                                         << MaximumImageBytes << int(LibraryReadResult::Read);
    }
    // A full header of 32×16 whose frames may override that size with 16
    // bits of width: 65536 wide, far beyond the ispe.
    QTest::addRow("full header, frames may be far wider")
        << withSequenceHeader(fuzzed, QByteArray::fromHex("00000007a000fbc0")) << MaximumImageBytes
        << int(LibraryReadResult::Broken);
    QTest::addRow("near its ispe, beyond the bound") << withFrameSize(fuzzed, 150, 100)
                                                     << libraryimages::heldBytes(100, 100, false)
                                                     << int(LibraryReadResult::TooLarge);
}

// Refused before the decoder allocates the frame its header declares.
void TestLibraryFormats::av1FramesAreBoundedBeforeDecoding()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, maxBytes);
    QFETCH(int, result);
    const PeakMemory peak;
    LibraryImageColour colour;
    LibraryReadResult read = LibraryReadResult::Read;
    const QImage image = readLibraryImage(file, maxBytes, &colour, &read);
    QCOMPARE(int(read), result);
    QCOMPARE(image.isNull(), read != LibraryReadResult::Read);
    if (read == LibraryReadResult::Read)
        QCOMPARE(image.size(), QSize(block * 4, block));
    if (peak.available())
        QVERIFY2(peak.growthBytes() < (256 << 20), qPrintable(QStringLiteral("%1 MB").arg(peak.growthBytes() >> 20)));
}

TINTWISE_TEST_MAIN(TestLibraryFormats)
#include "tst_libraryformats.moc"
